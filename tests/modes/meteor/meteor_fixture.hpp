// Every meteor test starts from a fresh run in play, intro over.
#pragma once

#include <utility>
#include <vector>

#include "support/mode_fixture.hpp"

class MeteorTest : public ModeTest {
protected:
    void SetUp() override { start_quietly(&Game::start_meteor, 7); }

    // A wave of exactly the given meteors, falling from where they are put.
    static void set_wave(std::vector<MeteorRecord> meteors) { g().mt_meteors = std::move(meteors); }
    static MeteorRecord left_at(double y) { return {double(Game::LANE_L), y, Side::left}; }
    static MeteorRecord right_at(double y) { return {double(Game::LANE_R), y, Side::right}; }

    static void updates(int n) {
        for (int i = 0; i < n; ++i) g().update_meteor();
    }
};
