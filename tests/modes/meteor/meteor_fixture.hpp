// One real Game per test program; every test starts from a fresh meteor run in play.
#pragma once

#include <gtest/gtest.h>

#include "frame/game.hpp"
#include "kit/random.hpp"
#include "support/game_harness.hpp"

class MeteorTest : public ::testing::Test {
protected:
    // Made once and kept to the end of the program, past the media layer's shutdown.
    static GameHarness& harness() {
        static GameHarness* h = new GameHarness;
        return *h;
    }

    void SetUp() override {
        rng::seed(7);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        g().best = {};
        g().shake = 0;
        g().flash = 0;
        g().start_meteor();
        g().intro_t = 0;
        g().parts.items.clear();
        g().t = 0;
    }

    static Game& g() { return harness().game(); }

    // A wave of exactly the given meteors, falling from where they are put.
    static void set_wave(std::vector<MeteorRecord> meteors) { g().mt_meteors = std::move(meteors); }
    static MeteorRecord left_at(double y) { return {double(Game::LANE_L), y, Side::left}; }
    static MeteorRecord right_at(double y) { return {double(Game::LANE_R), y, Side::right}; }

    static void updates(int n) {
        for (int i = 0; i < n; ++i) g().update_meteor();
    }
};
