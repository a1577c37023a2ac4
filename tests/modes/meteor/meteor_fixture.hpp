// One real Game per test program; every test starts from a fresh meteor run in play.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "frame/game.hpp"
#include "kit/random.hpp"

class MeteorTest : public ::testing::Test {
protected:
    static Game& game() {
        static std::unique_ptr<Game> g = std::make_unique<Game>();
        return *g;
    }

    void SetUp() override {
        rng::seed(7);
        g().best = {};
        g().start_meteor();
        g().intro_t = 0;
        g().parts.items.clear();
    }

    static Game& g() { return game(); }

    // A wave of exactly the given meteors, falling from where they are put.
    static void set_wave(std::vector<MeteorRecord> meteors) { g().mt_meteors = std::move(meteors); }
    static MeteorRecord left_at(double y) { return {double(Game::LANE_L), y, Side::left}; }
    static MeteorRecord right_at(double y) { return {double(Game::LANE_R), y, Side::right}; }

    static void updates(int n) {
        for (int i = 0; i < n; ++i) g().update_meteor();
    }
};
