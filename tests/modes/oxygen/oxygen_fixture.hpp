// Every oxygen test starts from a fresh run in play, intro over.
#pragma once

#include "support/mode_fixture.hpp"

class OxygenTest : public ModeTest {
protected:
    void SetUp() override { start_quietly(&Game::start_oxygen, 11); }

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
