// One frame of the meteor mode: falling, landing, the pause between waves, the win and the loss.
#include <random>
#include <string>
#include <vector>

#include "meteor_fixture.hpp"

namespace {
// A meteor lands in the update that brings it to this height. Tests that need a landing at once
// start 1 px above it, less than one step of 2.6.
constexpr double LANDING_Y = GY - 24;  // 536
}

TEST_F(MeteorTest, FallSpeedByWave) {
    struct Case {
        bool endless;
        int wave;
        double speed;
    };
    // Outside the endless run the speed stays at 2.6. In it, each wave past 10 adds 0.12: wave 20
    // gives 2.6 + 10 * 0.12 = 3.8 and wave 38 gives 5.96. Wave 39 would give 6.08 and is held at
    // the cap of 6.0.
    const std::vector<Case> cases = {
        {false, 0, 2.6}, {false, 9, 2.6},  {true, 10, 2.6}, {true, 20, 3.8},
        {true, 30, 5.0}, {true, 38, 5.96}, {true, 39, 6.0}, {true, 75, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "endless " << c.endless << " wave " << c.wave);
        g().meteor_reset();
        g().mt_endless = c.endless;
        g().mt_wave = c.wave;
        set_wave({left_at(100.0)});
        g().update_meteor();
        ASSERT_EQ(g().mt_meteors.size(), 1u);
        EXPECT_NEAR(g().mt_meteors[0].y - 100.0, c.speed, 1e-9);
    }
}

TEST_F(MeteorTest, AMeteorFromTheTopLandsInItsUpdate237) {
    set_wave({left_at(-80.0)});
    // After 236 updates the meteor is at -80 + 236 * 2.6 = 533.6, still above 536. The next step
    // takes it to 536.2.
    updates(236);
    ASSERT_EQ(g().mt_meteors.size(), 1u);
    EXPECT_EQ(g().mt_lives, 3);
    g().update_meteor();
    EXPECT_TRUE(g().mt_meteors.empty());
    EXPECT_EQ(g().mt_lives, 2);
    EXPECT_EQ(g().shake, 14);
    EXPECT_EQ(g().flash, 12);
    EXPECT_EQ(g().mt_msg, "陨石落地! 生命 -1");
    EXPECT_EQ(g().mt_msg_t, 34);
    ASSERT_EQ(g().mt_booms.size(), 1u);
    EXPECT_EQ(g().mt_booms[0].x, Game::LANE_L);
    // The ring sits at a fixed height near the ground, not at the 536.2 the meteor had reached.
    EXPECT_EQ(g().mt_booms[0].y, GY - 20);
    EXPECT_EQ(g().mt_booms[0].t, 20);
    EXPECT_EQ(g().parts.items.size(), 16u);
    // A wave that lands counts as finished just like one that was shot, so the wave number rises
    // although a life was lost.
    EXPECT_EQ(g().mt_wave, 1);
    EXPECT_TRUE(g().mt_booming);
}

// The pause lasts 18 updates: after a shot the update of the same frame is the first of them,
// after a landing the count starts with the next frame.
TEST_F(MeteorTest, PausesAfterAShotAndAfterALanding) {
    struct Case {
        const char* name;
        bool by_shot;
        int updates_until_spawn;  // counted from the frame that ended the wave
    };
    // Both ways of ending a wave set the same count of 18. A shot comes before the update of its
    // frame, so 18 updates use it up. A landing sets it inside an update that no longer counts it
    // down, which makes 19 with the landing's own.
    for (const Case c : {Case{"shot", true, 18}, Case{"landing", false, 19}}) {
        SCOPED_TRACE(c.name);
        g().meteor_reset();
        if (c.by_shot) {
            set_wave({right_at(200.0)});
            g().mt_fire(2);
        } else {
            set_wave({right_at(LANDING_Y - 1.0)});
        }
        // Runs one update short of the spawn, and the pause must hold after each of them. In the
        // landing case the first pass is the landing itself.
        for (int frame = 1; frame < c.updates_until_spawn; ++frame) {
            g().update_meteor();
            ASSERT_TRUE(g().mt_meteors.empty()) << "frame " << frame;
            ASSERT_TRUE(g().mt_booming) << "frame " << frame;
        }
        g().update_meteor();
        EXPECT_FALSE(g().mt_booming);
        ASSERT_FALSE(g().mt_meteors.empty());
        EXPECT_EQ(g().mt_meteors[0].y, -80.0);  // the new wave first falls in the next update
        g().update_meteor();
        EXPECT_NEAR(g().mt_meteors[0].y, -80.0 + 2.6, 1e-9);
    }
}

TEST_F(MeteorTest, TheTenthWaveWinsEvenWhenItLands) {
    // A lower best than the score, so the end of the test can see it replaced by the 700 of this
    // run.
    g().best.meteor = 500;
    g().mt_wave = 9;
    g().mt_score = 700;
    g().mt_lives = 2;
    set_wave({left_at(LANDING_Y - 1.0)});
    g().update_meteor();
    EXPECT_EQ(g().mt_lives, 1);
    EXPECT_EQ(g().mt_wave, 10);
    // With the landing update this makes 18 of the 19 that a landing needs, so the run must still
    // be in play. The win comes at the end of the pause, where the next wave would otherwise
    // spawn.
    updates(17);
    EXPECT_EQ(g().mt_state, PlayState::play);
    g().update_meteor();
    EXPECT_EQ(g().mt_state, PlayState::win);
    EXPECT_TRUE(g().mt_meteors.empty());  // no wave after the win
    EXPECT_EQ(g().best.meteor, 700);
}

TEST_F(MeteorTest, EndlessLifeBonusIsCappedAtThree) {
    struct Case {
        int wave;
        int lives_before, lives_after;
        std::string msg;
        int msg_t;
    };
    // Waves 20 and 30 bring a life and 22 does not. With 3 lives already the count stays at 3, but
    // the message is shown all the same.
    const std::vector<Case> cases = {
        {20, 1, 2, "第 20 波达成! 补给一条生命", 50},
        {20, 3, 3, "第 20 波达成! 补给一条生命", 50},
        {30, 2, 3, "双陨石同落! 左右都要打!", 60},  // a twin wave on top: its message wins
        {22, 2, 2, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " lives " << c.lives_before);
        g().meteor_reset();
        // The wave 22 row expects no text at all, so whatever the reset left must go first.
        g().mt_msg.clear();
        g().mt_endless = true;
        g().mt_wave = c.wave;
        g().mt_lives = c.lives_before;
        g().mt_meteors.clear();
        g().mt_booming = true;
        // One update from the end of the pause, so the single update below hands out the life and
        // spawns the wave.
        g().mt_phase_boom = 1;
        rng::script({0.9, 0.9});  // no chance twin, right lane
        g().update_meteor();
        EXPECT_EQ(g().mt_lives, c.lives_after);
        EXPECT_EQ(g().mt_msg, c.msg);
        EXPECT_EQ(g().mt_msg_t, c.msg_t);
        EXPECT_FALSE(g().mt_meteors.empty());
    }
}

TEST_F(MeteorTest, ADoubleWaveLandingTogether) {
    struct Case {
        int lives;
        int lives_after;
        PlayState state;
        size_t meteors_left;
        int wave_after;
    };
    // With 3 lives both meteors cost one, and the pair still counts as one wave. With 2 the second
    // landing ends the run, and the wave is not counted though the sky is empty. With 1 the first
    // landing ends it before the second meteor is moved.
    const std::vector<Case> cases = {
        {3, 1, PlayState::play, 0, 1},
        {2, 0, PlayState::over, 0, 0},
        {1, 0, PlayState::over, 1, 0},  // the right meteor stays, unmoved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives);
        g().meteor_reset();
        // Zeroed so that a best of 300 must come from the loss in this row. In the row that goes
        // on playing it has to stay 0.
        g().best.meteor = 0;
        g().mt_score = 300;
        g().mt_lives = c.lives;
        const double y = LANDING_Y - 1.0;
        set_wave({left_at(y), right_at(y)});
        g().update_meteor();
        EXPECT_EQ(g().mt_lives, c.lives_after);
        EXPECT_EQ(g().mt_state, c.state);
        EXPECT_EQ(g().mt_wave, c.wave_after);
        EXPECT_EQ(g().mt_booming, c.state == PlayState::play);
        ASSERT_EQ(g().mt_meteors.size(), c.meteors_left);
        if (c.meteors_left == 1) {
            EXPECT_EQ(g().mt_meteors[0].side, Side::right);
            EXPECT_EQ(g().mt_meteors[0].y, y);
        }
        EXPECT_EQ(g().best.meteor, c.state == PlayState::over ? 300 : 0);
        // One ring for each meteor that landed: with a single life the run stops after the first.
        EXPECT_EQ(g().mt_booms.size(), size_t(std::min(c.lives, 2)));
    }
}

TEST_F(MeteorTest, AfterTheRunRingsFadeAndFakesDriftButNothingFalls) {
    for (PlayState s : {PlayState::win, PlayState::over}) {
        g().meteor_reset();
        g().mt_state = s;
        // In play, wave 5 would roll for a new fake in each update, so an unchanged draw count
        // shows that the roll is skipped after the end.
        g().mt_wave = 5;
        set_wave({left_at(300.0)});
        g().mt_booms = {{240, 540, 2}};
        g().mt_fakes = {{600.0, 100.0, 3.4, 2.0}};
        // The beam and the message have one update left and the ring two, so two updates must
        // finish all three.
        g().mt_beam = Vec2{1, 2};
        g().mt_beam_t = 1;
        g().mt_msg = "x";
        g().mt_msg_t = 1;
        const uint64_t before = rng::draws();
        updates(2);
        EXPECT_EQ(rng::draws(), before);  // no fake roll
        EXPECT_EQ(g().mt_meteors[0].y, 300.0);
        EXPECT_TRUE(g().mt_booms.empty());
        ASSERT_EQ(g().mt_fakes.size(), 1u);
        EXPECT_NEAR(g().mt_fakes[0].x, 606.8, 1e-9);
        EXPECT_FALSE(g().mt_beam.has_value());
        EXPECT_EQ(g().mt_msg_t, 0);
        // The timer runs out but the text stays, so code that asks whether a message is showing
        // has to look at mt_msg_t.
        EXPECT_EQ(g().mt_msg, "x");
    }
}

TEST_F(MeteorTest, FakesAppearFromWaveTwoAndLeaveTheArea) {
    struct Case {
        int wave;
        std::vector<double> script;  // the 1-1000 roll, the side, y, vy
        bool added;
        double x, vx;
    };
    // The roll is 1 plus the draw times 1000, cut to a whole number, and 7 or less adds a fake:
    // 0.0069 gives 7, 0.007 gives 8. A side draw of 0.0 starts it at the left going right, and 0.5
    // at the right going left.
    const std::vector<Case> cases = {
        {1, {0.0}, false, 0, 0},  // wave 1: not even rolled
        {2, {0.007, 0.0, 0.5, 0.5}, false, 0, 0},  // roll 8
        {2, {0.0069, 0.0, 0.5, 0.5}, true, -50.0, 3.4},
        {4, {0.0, 0.5, 0.0, 1.0 - 1e-12}, true, W + 50.0, -3.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " roll " << c.script[0]);
        g().meteor_reset();
        g().mt_wave = c.wave;
        set_wave({left_at(0.0)});
        // Scripted after the reset and the wave, so the first value goes to the roll of the update
        // under test.
        rng::script(c.script);
        const uint64_t before = rng::draws();
        g().update_meteor();
        // No draw below wave 2, one for a failed roll, and four when a fake is made: roll, side, y
        // and vy. The order matters, as each value is taken from the script in turn.
        EXPECT_EQ(rng::draws() - before, c.wave < 2 ? 0u : c.added ? 4u : 1u);
        ASSERT_EQ(g().mt_fakes.size(), c.added ? 1u : 0u);
        if (!c.added) continue;
        const FakeMeteorRecord& f = g().mt_fakes[0];
        EXPECT_EQ(f.x, c.x);  // it first moves in the next update
        EXPECT_EQ(f.vx, c.vx);
        // A draw of 0.5 gives y = -20 + 85 = 65 and vy = 1.2 + 0.5 = 1.7.
        EXPECT_NEAR(f.y, -20 + 170 * c.script[2], 1e-9);
        EXPECT_NEAR(f.vy, 1.2 + c.script[3], 1e-9);
    }

    // Kept while -100 <= x <= W + 100 and y <= GY - 20.
    g().meteor_reset();
    // With the run over no new fake is rolled, so the list changes through drift alone.
    g().mt_state = PlayState::over;
    // Pairs on both sides of each limit: -96.5 - 3.5 = -100 is kept, -96.75 - 3.5 = -100.25 is
    // dropped. At the ground, GY - 22 + 2 = GY - 20 stays and a fall of 2.5 goes past it. These
    // fractions are exact in binary, so the equality checks are too.
    g().mt_fakes = {{-96.5, 0, -3.5, 0}, {-96.75, 0, -3.5, 0}, {W + 100.0, 0, 0, 0},
                    {W + 96.75, 0, 3.5, 0}, {500, GY - 22.0, 0, 2.0}, {500, GY - 22.0, 0, 2.5}};
    g().update_meteor();
    ASSERT_EQ(g().mt_fakes.size(), 3u);
    EXPECT_EQ(g().mt_fakes[0].x, -100.0);
    EXPECT_EQ(g().mt_fakes[1].x, W + 100.0);
    EXPECT_EQ(g().mt_fakes[2].y, GY - 20.0);
}

TEST_F(MeteorTest, TimersRunOutAndTheBarrelStandsUpAgain) {
    set_wave({left_at(100.0)});
    g().mt_fire(1);
    EXPECT_EQ(g().mt_aim, Side::left);
    updates(25);
    EXPECT_EQ(g().mt_aim, Side::left);
    g().update_meteor();
    EXPECT_FALSE(g().mt_aim.has_value());

    // A miss: a shot is accepted again from the 26th frame after it, the miss's own frame included.
    g().meteor_reset();
    // The meteor is on the left and the first shot goes right, so it misses and starts the full
    // cool-down of 26.
    set_wave({left_at(100.0)});
    g().mt_fire(2);
    updates(25);
    EXPECT_EQ(g().mt_cool, 1);
    // One frame too early: a meteor is there to hit, so a score of 0 means the shot was refused.
    g().mt_fire(1);
    EXPECT_EQ(g().mt_score, 0);
    g().update_meteor();
    g().mt_fire(1);
    EXPECT_EQ(g().mt_score, 100);
}

// Random shots over a long seeded run: the state stays within its bounds whatever happens.
TEST_F(MeteorTest, SeededRunKeepsItsInvariants) {
    // The game's random numbers and the player's shots come from two generators with fixed seeds,
    // so a failure comes back at the same frame.
    rng::seed(2087);
    std::mt19937 input(11);
    g().meteor_reset();
    int wins = 0, overs = 0, twins = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        const unsigned roll = input() % 100;
        if (g().mt_state == PlayState::play) {
            // About 4 frames in 100 bring a shot, to a random side. That is enough to win some
            // runs and lose others.
            if (roll < 4) g().mt_fire(1 + int(input() % 2));
        } else if (g().mt_state == PlayState::win) {
            wins += 1;
            g().meteor_go_endless();
        } else if (roll < 5) {
            // The lost run goes on being updated until this chance comes up, so the frames after
            // an end are tested as well.
            overs += 1;
            g().meteor_reset();
        }
        g().update_meteor();
        ASSERT_GE(g().mt_lives, 0) << "frame " << frame;
        ASSERT_LE(g().mt_lives, 3) << "frame " << frame;
        ASSERT_LE(g().mt_meteors.size(), 2u) << "frame " << frame;
        // In play, an empty sky and the pause go together. A sky left empty without the flag would
        // mean that no wave ever comes again.
        if (g().mt_booming) {
            ASSERT_TRUE(g().mt_meteors.empty()) << "frame " << frame;
        } else if (g().mt_state == PlayState::play) {
            ASSERT_FALSE(g().mt_meteors.empty()) << "frame " << frame;
        }
        // Counts frames with two meteors, not twin waves. The checks at the end need just a number
        // above 0.
        twins += g().mt_meteors.size() == 2;
        for (const FakeMeteorRecord& f : g().mt_fakes) ASSERT_LE(f.y, GY - 20.0);
    }
    // The run went through every part of the mode.
    EXPECT_GT(wins, 0);
    EXPECT_GT(overs, 0);
    EXPECT_GT(twins, 0);
}
