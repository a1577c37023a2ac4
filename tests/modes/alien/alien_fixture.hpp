// Every alien test starts from a fresh round in play, intro over.
#pragma once

#include "support/mode_fixture.hpp"

class AlienTest : public ModeTest {
protected:
    void SetUp() override { start_quietly(&Game::start_alien, 13); }

    // A card the rule lets pass, and one it stops.
    static AlienCard legal_card() { return {"泡泡星人", "木星", "月球", "发光矿石", true}; }
    static AlienCard illegal_card() { return {"石头星人", "金星", "月球", "3 号电池", false}; }

    // Scripted draws that make alien_new_card pick these positions of the four word lists.
    static void script_card(int name, int planet, int dest, int good) {
        rng::script({(name + 0.5) / 5, (planet + 0.5) / 5, (dest + 0.5) / 3, (good + 0.5) / 6});
    }
};
