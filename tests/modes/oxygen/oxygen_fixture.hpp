// One real Game per test program; every test starts from a fresh oxygen run in play, intro over.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "frame/game.hpp"
#include "kit/random.hpp"

class OxygenTest : public ::testing::Test {
protected:
    static Game& g() {
        static std::unique_ptr<Game> game = std::make_unique<Game>();
        return *game;
    }

    void SetUp() override {
        rng::seed(11);
        g().boot_phase.reset();
        g().best = {};
        g().start_oxygen();
        g().intro_t = 0;
        g().shake = 0;
        g().flash = 0;
        g().t = 0;
        clear_effects();
    }

    static void clear_effects() {
        g().parts.items.clear();
        g().floats.items.clear();
        g().rings.items.clear();
    }

    static void updates(int n) {
        for (int i = 0; i < n; ++i) g().update_oxygen();
    }

    // The given obstacle waiting in front of the rover, with the run at `metres` and `oxygen`.
    static void waiting(OxObstacle ob, double metres = 0.0, double oxygen = 100.0) {
        g().ox_ob = ob;
        g().ox_ob_x = Game::OX_STOP_X;
        g().ox_phase = OxPhase::choose;
        g().ox_dist = metres;
        g().ox_oxy = oxygen;
    }
};
