// One real Game per test program; every test starts from a fresh alien round in play, intro over.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "frame/game.hpp"
#include "kit/random.hpp"

class AlienTest : public ::testing::Test {
protected:
    static Game& g() {
        static std::unique_ptr<Game> game = std::make_unique<Game>();
        return *game;
    }

    void SetUp() override {
        rng::seed(13);
        g().boot_phase.reset();
        g().best = {};
        g().start_alien();
        g().intro_t = 0;
        g().flash = 0;
        g().shake = 0;
        g().t = 0;
        g().parts.items.clear();
    }

    // A card the rule lets pass, and one it stops.
    static AlienCard legal_card() { return {"泡泡星人", "木星", "月球", "发光矿石", true}; }
    static AlienCard illegal_card() { return {"石头星人", "金星", "月球", "3 号电池", false}; }

    // Scripted draws that make alien_new_card pick these positions of the four word lists.
    static void script_card(int name, int planet, int dest, int good) {
        rng::script({(name + 0.5) / 5, (planet + 0.5) / 5, (dest + 0.5) / 3, (good + 0.5) / 6});
    }
};
