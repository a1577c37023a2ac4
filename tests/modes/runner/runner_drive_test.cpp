// The driving frame: jumps, the boost and its fuel lock, the first station, the order of the
// frame's steps, the hit boxes of obstacles and pickups, and what crashes cost.
#include <algorithm>
#include <vector>

#include "runner_fixture.hpp"

// Drives the rover frame by frame from a fresh run and checks exact positions, fuel, oxygen and
// scores. Each test sets values in the shared game state by hand, advances it with frames() or a
// direct call, and reads the same state back, so the setup must come before the frame it is meant
// for. A driving frame drains oxygen before it moves the rover, and settles crashes before pickups
// and stations; a run that ends part-way skips the rest. The camera moves 6 px a frame at normal
// speed, so objects placed at 6 + PX meet the rover after one frame.
TEST_F(RunnerTest, GroundJumpPeaksAndLandsOnTheFiftyEighthFrame) {
    no_spawning();
    g().runner_jump();
    EXPECT_EQ(g().vy, JUMP_V);
    EXPECT_EQ(g().rings.items.size(), 1u);
    double apex = GY;
    for (int frame = 1; frame <= 57; ++frame) {
        frames(1);
        apex = std::min(apex, g().py);
        ASSERT_LT(g().py, GY) << "frame " << frame;
    }
    // Gravity of 0.4 is added before the move, so the climb is 11.3 + 10.9 + ... + 0.1: 29 steps
    // averaging 5.7, which makes 165.3.
    EXPECT_NEAR(GY - apex, 165.3, 1e-9);
    EXPECT_NEAR(g().vy, 11.1, 1e-9);  // the landing frame adds 0.4 more: a hard landing at 11.5
    // Drops the take-off ring and particles, so what is counted next comes from the landing frame
    // alone.
    clear_effects();
    frames(1);
    EXPECT_EQ(g().py, GY);
    EXPECT_EQ(g().vy, 0.0);
    EXPECT_EQ(g().jumps, 1);
    ASSERT_EQ(g().rings.items.size(), 1u);  // the landing ring; the 18-particle burst with it
    EXPECT_EQ(g().rings.items[0].r1, 90);
    EXPECT_GE(g().parts.items.size(), 18u);

    // Standing on the ground lands again every frame at vy 0.4: no ring.
    clear_effects();
    frames(5);
    EXPECT_TRUE(g().rings.items.empty());
    EXPECT_EQ(g().py, GY);
}

TEST_F(RunnerTest, OneAirJumpPerAirborneSpell) {
    no_spawning();
    // Two presses before any driving frame are both ground jumps: the air jump is kept.
    g().runner_jump();
    // A jump sets vy but leaves py alone until the next driving frame, so the second press still
    // finds the rover on the ground.
    g().runner_jump();
    EXPECT_EQ(g().jumps, 1);
    // A few frames lift the rover off the ground; without them the next press would be one more
    // ground jump.
    frames(5);
    g().runner_jump();
    EXPECT_EQ(g().vy, AIRJUMP_V);
    EXPECT_EQ(g().jumps, 0);
    const double vy = g().vy;
    const std::size_t rings = g().rings.items.size();
    g().runner_jump();  // a third press before landing
    EXPECT_EQ(g().vy, vy);
    EXPECT_EQ(g().rings.items.size(), rings);
    frames(120);
    EXPECT_EQ(g().py, GY);
    EXPECT_EQ(g().jumps, 1);  // landing gives the air jump back
}

// The card holds the rover still for 120 frames but keeps the vy of the jump. The first driving
// frame then adds gravity, -11.7 + 0.4 = -11.3, and moves the rover by that much.
TEST_F(RunnerTest, JumpDuringTheIntroCardLeavesTheGroundAfterIt) {
    g().start_runner();
    no_spawning();
    g().runner_jump();
    EXPECT_EQ(g().vy, JUMP_V);
    EXPECT_FALSE(g().rings.items.empty());
    frames(120);
    EXPECT_EQ(g().intro_t, 0);
    EXPECT_EQ(g().py, GY);
    frames(1);
    EXPECT_NEAR(g().py, GY - 11.3, 1e-9);
}

TEST_F(RunnerTest, BoostLocksWhenTheTankRunsDryAndReturnsAtTwentyFive) {
    invulnerable();
    shift = true;
    for (int frame = 1; frame <= 182; ++frame) {
        frames(1);
        ASSERT_TRUE(g().boosting) << "frame " << frame;
        // The frame that empties the tank still boosts; the lock it sets takes effect from the
        // next frame.
        ASSERT_EQ(g().fuel_locked, frame == 182) << "frame " << frame;
    }
    EXPECT_EQ(g().fuel, 0.0);
    EXPECT_DOUBLE_EQ(g().speed, 9.9);
    for (int frame = 1; frame <= 209; ++frame) {
        frames(1);
        ASSERT_FALSE(g().boosting) << "recharge frame " << frame;
    }
    EXPECT_EQ(g().speed, 6.0);
    // Shift is still held, yet the locked tank gains 0.12 a frame: 209 * 0.12 = 25.08. The lock is
    // checked before the frame's recharge, so this frame still saw 24.96, and the next one sees
    // 25.08, unlocks and boosts at once.
    EXPECT_NEAR(g().fuel, 25.08, 1e-9);
    EXPECT_TRUE(g().fuel_locked);
    frames(1);
    EXPECT_FALSE(g().fuel_locked);
    EXPECT_TRUE(g().boosting);

    shift = false;
    frames(1);
    EXPECT_FALSE(g().boosting);
    EXPECT_EQ(g().speed, 6.0);
}

// A full tank lasts 182 frames, so a frame burns more than 0.5 and 0.3 cannot cover it. The frame
// boosts all the same, and fuel stops at 0 instead of going negative.
TEST_F(RunnerTest, ALastDropOfFuelBoostsOnceAndLocks) {
    no_spawning();
    g().fuel = 0.3;
    shift = true;
    frames(1);
    EXPECT_TRUE(g().boosting);
    EXPECT_EQ(g().fuel, 0.0);
    EXPECT_TRUE(g().fuel_locked);
    frames(1);
    EXPECT_FALSE(g().boosting);
    EXPECT_NEAR(g().fuel, 0.12, 1e-12);
}

TEST_F(RunnerTest, FirstStationOpensOnTheFrameTheCameraReaches4000) {
    invulnerable();
    // 666 * 6 = 3996 is just short of the mark; one more frame makes 4002, so the station opens
    // past 4000 and not exactly on it.
    frames(666);
    EXPECT_EQ(g().rstate, RunnerState::play);
    EXPECT_EQ(g().cam, 3996.0);
    g().q_time = 5;  // the station starts its own countdown
    frames(1);
    EXPECT_EQ(g().rstate, RunnerState::quiz);
    EXPECT_EQ(g().cam, 4002.0);
    EXPECT_EQ(g().q_time, 1800);
    EXPECT_EQ(g().q_fb, 0);
    // The world stands still at the station.
    frames(10);
    EXPECT_EQ(g().cam, 4002.0);
    EXPECT_EQ(g().q_time, 1790);
}

TEST_F(RunnerTest, OxygenRunningOutEndsTheFrameBeforeTheRoverMoves) {
    // Less than the 0.03 a frame drains, so the tank is empty at the first step and the reading is
    // held at 0.
    g().oxy = 0.02;
    g().bonus = 70;
    g().py = 500;
    g().vy = -2;
    g().obs = {obstacle("rock", 6 + PX)};  // right under the rover
    frames(1);
    EXPECT_EQ(g().rstate, RunnerState::over);
    EXPECT_EQ(g().oxy, 0.0);
    EXPECT_EQ(g().over_reason, "氧气耗尽");
    EXPECT_EQ(g().py, 500.0);
    EXPECT_EQ(g().vy, -2.0);
    EXPECT_EQ(g().spawn_x, 1400.0);  // nothing spawned
    EXPECT_EQ(g().iframes, 0);       // no crash
    EXPECT_EQ(g().shake, 0);
    EXPECT_EQ(g().best.runner.score, 70);
    EXPECT_EQ(g().best.runner.meters, 0);
}

// In both cases the crater and the bottle sit under the rover on the frame that crosses 4000,
// since 3995 + 6 = 4001. With 10 oxygen the crash ends the run, so the bottle stays and no quiz
// opens; with 50 the frame goes on to both.
TEST_F(RunnerTest, ARunEndingCrashSkipsPickupsAndTheStation) {
    struct Case {
        const char* name;
        double oxygen;
        RunnerState after;
        std::size_t bottles_left;
    };
    for (const Case& c : {Case{"crash empties the oxygen", 10.0, RunnerState::over, 1},
                          Case{"crash leaves oxygen", 50.0, RunnerState::quiz, 0}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        no_spawning();
        g().oxy = c.oxygen;
        g().cam = 3995;  // this frame crosses the first station's mark
        const double x = 4001 + PX;
        g().obs = {obstacle("crater", x)};
        g().items = {pickup("bottle", x, 530)};
        frames(1);
        EXPECT_EQ(g().rstate, c.after);
        EXPECT_EQ(g().items.size(), c.bottles_left);
        EXPECT_EQ(g().iframes, 55);
    }
    // Reads the state left by the last case, which survived: drain, crash and bottle all land in
    // one frame, giving 56.97.
    EXPECT_NEAR(g().oxy, 50 - 0.03 - 15 + 22, 1e-9);
}

TEST_F(RunnerTest, ObstacleHitBoxes) {
    struct Case {
        const char* kind;
        double dx;  // obstacle centre minus the rover's x, on screen
        double py;  // rover bottom
        bool hit;
    };
    // Each pair brackets an edge, and just touching is no hit. Sideways the limit is half the box
    // plus 16: 55 + 16 = 71 for the crater, 34 + 16 = 50 for the rock. Upwards it is 566 minus the
    // box height: 566 - 26 = 540 for the crater. The bigrock row at GY - 165.3 shows that the peak
    // of a ground jump does not clear it.
    const std::vector<Case> cases = {
        {"crater", 70.5, GY, true},     {"crater", 71, GY, false},    {"crater", -70.5, GY, true},
        {"crater", -71, GY, false},     {"crater", 0, 540, false},    {"crater", 0, 540.5, true},
        {"rock", 49.5, GY, true},       {"rock", 50, GY, false},      {"rock", 0, 526, false},
        {"rock", 0, 526.5, true},       {"bigrock", 43.5, GY, true},  {"bigrock", 44, GY, false},
        {"bigrock", 0, 355, false},     {"bigrock", 0, 355.5, true},  {"bigrock", 0, GY - 165.3, true},
        {"burn", 53.5, GY, true},       {"burn", 54, GY, false},      {"burn", 0, 550, false},
        {"burn", 0, 550.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " dx " + std::to_string(c.dx) + " py " + std::to_string(c.py));
        SetUp();
        no_spawning();
        g().obs = {obstacle(c.kind, 6 + PX + c.dx)};
        hold_at(c.py);
        frames(1);
        EXPECT_EQ(g().iframes > 0, c.hit);
        // The drain alone leaves 99.97 and a hit leaves 84.97, so 90 separates the two.
        EXPECT_EQ(g().oxy < 90, c.hit);
    }
}

TEST_F(RunnerTest, PickupReach) {
    struct Case {
        const char* kind;
        double dx;  // pickup centre minus the rover's x
        double y0;  // no bob on this frame
        double py;
        bool collected;
    };
    // From the ground the reach is under 50 px up or down around y 530, and under 46 px sideways.
    // The bottle at 390 is out of reach there but is taken at py 420, so the reach moves with the
    // rover.
    const std::vector<Case> cases = {
        {"bottle", 0, 481, GY, true},   {"bottle", 0, 480, GY, false},   {"bottle", 0, 579, GY, true},
        {"bottle", 0, 580, GY, false},  {"bottle", 45.5, 530, GY, true}, {"bottle", 46, 530, GY, false},
        {"bottle", -45.5, 530, GY, true}, {"bottle", 0, 390, GY, false}, {"bottle", 0, 390, 420, true},
        {"kit", 0, 481, GY, true},      {"kit", 46, 530, GY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " dx " + std::to_string(c.dx) + " y0 " + std::to_string(c.y0));
        SetUp();
        no_spawning();
        g().t = -1;  // the frame runs at t 0, where the bob is 0
        // Half-full values leave room for the whole gain, 22 oxygen or 20 durability, so the cap
        // at 100 cannot hide a wrong amount.
        g().oxy = 50;
        g().durability = 50;
        g().items = {pickup(c.kind, 6 + PX + c.dx, c.y0)};
        hold_at(c.py);
        frames(1);
        EXPECT_EQ(g().items.empty(), c.collected);
        const bool kit = std::string(c.kind) == "kit";
        EXPECT_EQ(g().bonus, c.collected ? (kit ? 100 : 50) : 0);
        EXPECT_EQ(g().durability, c.collected && kit ? 70 : 50);
        EXPECT_NEAR(g().oxy, c.collected && !kit ? 72 - 0.03 : 50 - 0.03, 1e-9);
    }
}

// Uncapped, the gains would give 90 - 0.03 + 22 = 111.97 and 95 + 20 = 115. The bonus is paid in
// full, 50 + 100, even though part of each refill is lost.
TEST_F(RunnerTest, PickupsFillUpToAHundred) {
    no_spawning();
    g().t = -1;
    g().oxy = 90;
    g().durability = 95;
    g().items = {pickup("bottle", 6 + PX, 530), pickup("kit", 6 + PX, 530)};
    frames(1);
    EXPECT_TRUE(g().items.empty());
    EXPECT_EQ(g().oxy, 100.0);
    EXPECT_EQ(g().durability, 100);
    EXPECT_EQ(g().bonus, 150);
}

TEST_F(RunnerTest, CrashCostsInTheNormalAndTheEndlessRun) {
    struct Case {
        const char* name;
        bool endless;
        int hits;
        RunnerState after;
        int left;  // oxygen or durability
    };
    // A hit costs 15 oxygen in the normal run, 100 - 6 * 15 = 10, and the seventh stops at 0
    // rather than -5. In the endless run it costs 10 durability, so the tenth lands exactly on 0.
    const std::vector<Case> cases = {
        {"six hits leave oxygen", false, 6, RunnerState::play, 10},
        {"the seventh ends the run", false, 7, RunnerState::over, 0},
        {"nine hits leave durability", true, 9, RunnerState::play, 10},
        {"the tenth sends the rover to repair", true, 10, RunnerState::repair, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g().endless = c.endless;
        g().cam = 12345;
        g().bonus = 60;
        for (int i = 0; i < c.hits; ++i) {
            // Each crash grants 55 frames of invulnerability; without this reset the later hits in
            // the loop would be ignored.
            g().iframes = 0;
            g().runner_crash();
        }
        EXPECT_EQ(g().rstate, c.after);
        EXPECT_EQ(c.endless ? double(g().durability) : g().oxy, c.left);
        EXPECT_EQ(g().iframes, 55);
        EXPECT_EQ(g().shake, 16);
        EXPECT_EQ(g().flash, 14);
        const bool ended = c.after != RunnerState::play;
        // Whole metres count 10 points each: 12345 px is 1234 m, so 12340 + 60 = 12400. The best
        // run is saved only when the hit ends the run.
        EXPECT_EQ(g().best.runner.score, ended ? 12400 : 0);
        EXPECT_EQ(g().best.runner.meters, ended ? 1234 : 0);
        EXPECT_EQ(g().auto_t, c.after == RunnerState::repair ? 160 : 0);
        EXPECT_EQ(g().endless ? g().oxy : double(g().durability), 100);  // the other resource is untouched
    }
}

TEST_F(RunnerTest, AHitWhileInvulnerableChangesNothing) {
    g().iframes = 1;
    g().runner_crash();
    EXPECT_EQ(g().oxy, 100.0);
    EXPECT_EQ(g().shake, 0);
    EXPECT_EQ(g().flash, 0);
    EXPECT_TRUE(g().parts.items.empty());
    EXPECT_TRUE(g().rings.items.empty());
    EXPECT_TRUE(g().floats.items.empty());
}

// The boxes overlap while the camera is within 71 px of 400, from 330 to 468, which is 24 frames.
// The 55 invulnerable frames from the first hit outlast that, so oxygen is charged once.
TEST_F(RunnerTest, DrivingThroughAnObstacleCostsOneHit) {
    no_spawning();
    g().obs = {obstacle("crater", 400 + PX)};
    frames(150);  // the crater passes under the rover at 6 px a frame
    EXPECT_NEAR(g().oxy, 100 - 150 * 0.03 - 15, 1e-9);
    EXPECT_EQ(g().rstate, RunnerState::play);
}
