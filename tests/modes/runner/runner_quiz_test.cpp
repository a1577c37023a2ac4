// Quiz stations and run ends: answers and their rewards, the extra station after a wrong answer,
// the feedback and answer countdowns, the win, the best run, the endless run and the repair stop.
#include <set>
#include <string>
#include <vector>

#include "runner_fixture.hpp"

// Plays the quiz stations and the ways a run ends, from the ten questions drawn at the start to
// the win, the timeout, the endless run and the repair stop. Tests usually jump straight to a
// situation with at_station(), won() or plain assignments, then answer and let frames() run the
// countdowns. An answer pays out at once but opens an 80-frame verdict, and the run moves on only
// when that ends: to the win with ten stamps, otherwise back to driving. Later checks in a test
// build on the state that earlier ones left, so their order matters.
TEST_F(RunnerTest, ARunDrawsTenDifferentQuestions) {
    ASSERT_EQ(g().qs.size(), 10u);
    std::set<std::string_view> questions;
    for (const QuizRow& q : g().qs) questions.insert(q.question);
    EXPECT_EQ(questions.size(), 10u);
}

TEST_F(RunnerTest, AnswerTable) {
    struct Case {
        const char* name;
        int n;
        double oxy_before, oxy_after;
        int stamps, bonus;
        std::size_t questions;
    };
    // A right answer adds 35 oxygen, one stamp and 500 bonus. A wrong one takes 10 with a floor of
    // 2, so a tank at 1 goes up, and it adds a question to the row, making 11.
    const std::vector<Case> cases = {
        {"right fills up to 100", 1, 65, 100, 1, 500, 10},
        {"right adds 35", 1, 50, 85, 1, 500, 10},
        {"wrong takes 10", 2, 50, 40, 0, 0, 11},
        {"wrong stops at 2", 2, 12, 2, 0, 0, 11},
        {"wrong lifts a near-empty tank to 2", 2, 1, 2, 0, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        at_station();
        g().oxy = c.oxy_before;
        // No frame runs between the setup and the checks, so the oxygen values can be compared
        // exactly.
        g().runner_answer(c.n);
        EXPECT_EQ(g().oxy, c.oxy_after);
        EXPECT_EQ(g().stamps, c.stamps);
        EXPECT_EQ(g().bonus, c.bonus);
        EXPECT_EQ(g().qs.size(), c.questions);
        EXPECT_EQ(g().q_right, c.n == 1);
        EXPECT_EQ(g().q_ans, g().qs[0].opt1);  // option 1 is the right one
        EXPECT_EQ(g().q_fb, 80);
        EXPECT_EQ(g().floats.items.size(), 1u);

        // No second answer while the verdict shows.
        g().runner_answer(3 - c.n);
        // 3 - n turns 1 into 2 and 2 into 1, so the ignored press is the opposite answer and would
        // change stamps or questions if it counted.
        EXPECT_EQ(g().oxy, c.oxy_after);
        EXPECT_EQ(g().stamps, c.stamps);
        EXPECT_EQ(g().qs.size(), c.questions);
        EXPECT_EQ(g().q_right, c.n == 1);
        EXPECT_EQ(g().floats.items.size(), 1u);
    }
}

TEST_F(RunnerTest, AnswersOutsideAStationDoNothing) {
    g().runner_answer(1);
    EXPECT_EQ(g().stamps, 0);
    EXPECT_EQ(g().q_fb, 0);
}

// The win depends on ten stamps, not on ten stations passed: after the wrong answer ten stations
// are done but only nine stamps earned, so the run drives on to an eleventh.
TEST_F(RunnerTest, AWrongAnswerAddsAStationAtTheEndOfTheRow) {
    // Ninth right answer already in: the tenth station is answered wrongly.
    g().stamps = 9;
    g().cam = 40000;
    at_station(9);
    g().runner_answer(2);
    frames(80);
    EXPECT_EQ(g().rstate, RunnerState::play);
    EXPECT_EQ(g().q_done, 10);
    EXPECT_EQ(g().q_no, 10);
    invulnerable();
    no_spawning();
    // Two frames of 6 px before the mark: the first reaches 43994 and the second exactly 44000,
    // which is enough to open the station.
    g().cam = 44000 - 6 - 6;
    frames(1);
    EXPECT_EQ(g().rstate, RunnerState::play);
    frames(1);
    EXPECT_EQ(g().rstate, RunnerState::quiz);  // the eleventh station, at 4400 m
    g().runner_answer(1);
    frames(80);
    EXPECT_EQ(g().rstate, RunnerState::win);
    EXPECT_EQ(g().stamps, 10);
}

TEST_F(RunnerTest, TheTenthRightAnswerWinsWhenItsFeedbackEnds) {
    g().stamps = 9;
    g().cam = 40002;
    g().bonus = 4500;
    at_station(9);
    g().runner_answer(1);
    frames(79);
    EXPECT_EQ(g().rstate, RunnerState::quiz);
    // The bonus is already paid, but the best run is not saved until the verdict ends in the win.
    EXPECT_EQ(g().best.runner.score, 0);
    frames(1);
    EXPECT_EQ(g().rstate, RunnerState::win);
    EXPECT_EQ(g().q_done, 10);
    // 40002 px is 4000 whole metres at 10 points each, and the right answer lifts the bonus from
    // 4500 to 5000.
    EXPECT_EQ(g().best.runner.score, 40000 + 5000);
    EXPECT_EQ(g().best.runner.meters, 4000);
    // Nothing moves on the win panel, and no further station would open.
    frames(50);
    EXPECT_EQ(g().rstate, RunnerState::win);
    EXPECT_EQ(g().cam, 40002.0);
}

TEST_F(RunnerTest, TheAnswerCountdownEndsTheRunOnItsLastFrame) {
    g().cam = 4002;
    at_station();
    frames(1799);
    EXPECT_EQ(g().rstate, RunnerState::quiz);
    EXPECT_EQ(g().q_time, 1);
    frames(1);
    EXPECT_EQ(g().rstate, RunnerState::over);
    EXPECT_EQ(g().q_time, 0);
    EXPECT_EQ(g().over_reason, "答题超时, 漫行失败");
    EXPECT_EQ(g().best.runner.score, 4000);
    // Once the run is over the countdown rests at 0 and does not go negative.
    frames(5);
    EXPECT_EQ(g().q_time, 0);
}

TEST_F(RunnerTest, TheCountdownStandsStillDuringTheVerdict) {
    at_station();
    frames(100);
    g().runner_answer(2);
    frames(40);
    // 1800 less the 100 frames before the answer; the 40 frames after it came off the verdict, 80
    // - 40, and not off the answer time.
    EXPECT_EQ(g().q_time, 1700);
    EXPECT_EQ(g().q_fb, 40);
}

TEST_F(RunnerTest, ABetterScoreReplacesTheBestRunAnEqualOneDoesNot) {
    g().best.runner = {500, 7};
    g().cam = 400;  // 40 m, 400 points
    g().bonus = 100;
    g().save_best_runner();
    // 40 m * 10 + 100 = 500 only ties the stored score, so the old entry keeps its 7 m. One more
    // point replaces both fields together, even where the stored distance is larger.
    EXPECT_EQ(g().best.runner.meters, 7);
    g().bonus = 101;
    g().save_best_runner();
    EXPECT_EQ(g().best.runner.score, 501);
    EXPECT_EQ(g().best.runner.meters, 40);
    // Part metres are cut off, not rounded: 39.9 / 10 = 3.99 counts as 3.
    g().cam = 39.9;
    EXPECT_EQ(g().meters(), 3);
}

TEST_F(RunnerTest, GoingEndlessFromAWin) {
    won();
    g().obs = {obstacle("rock", 40500)};
    g().items = {pickup("bottle", 40600, 450)};
    // These values differ from those of a fresh run, so the checks below can tell what the switch
    // resets from what it carries over.
    g().oxy = 31;
    g().fuel = 4;
    g().fuel_locked = true;
    g().py = 500;
    g().vy = -3;
    g().iframes = 20;
    g().sn_cd = 999;
    const int score = g().score();

    g().runner_go_endless();
    EXPECT_TRUE(g().endless);
    EXPECT_EQ(g().rstate, RunnerState::play);
    EXPECT_EQ(g().stamps, 0);
    EXPECT_EQ(g().endless_m, 0.0);
    EXPECT_TRUE(g().obs.empty());
    EXPECT_TRUE(g().items.empty());
    // The next obstacle slot starts 1200 px ahead of the camera, 40002 + 1200, and not at the 1400
    // of a new run.
    EXPECT_EQ(g().spawn_x, 41202.0);
    EXPECT_EQ(g().oxy, 100.0);
    EXPECT_EQ(g().durability, 100);
    EXPECT_EQ(g().fuel, 100.0);
    EXPECT_FALSE(g().fuel_locked);
    EXPECT_EQ(g().kit_count, 0);
    EXPECT_EQ(g().q_done, 10);
    EXPECT_EQ(g().msg, "无尽模式! 耐久 100, 撞击 -10, 维修包每 8 个障碍出现");
    EXPECT_EQ(g().msg_t, 150);
    EXPECT_EQ(g().msg_color, (Color{255, 176, 92}));
    // Kept from the won run.
    EXPECT_EQ(g().cam, 40002.0);
    EXPECT_EQ(g().score(), score);
    EXPECT_EQ(g().py, 500.0);
    EXPECT_EQ(g().vy, -3.0);
    EXPECT_EQ(g().iframes, 20);
    EXPECT_EQ(g().sn_cd, 999);

    // The endless run: base speed 9 and up, no oxygen drain, a stamp every 400 px, no station.
    invulnerable();
    frames(1);
    EXPECT_EQ(g().speed, 9.0);
    EXPECT_EQ(g().endless_m, 9.0);
    int frame = 1;
    // The bound of 100 keeps a missing stamp from looping forever; the check after the loop then
    // reports it.
    while (g().stamps == 0 && frame < 100) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(g().stamps, 1);
    // Below 9.8 px a frame, 400 px takes at least 41 frames. Less than 10 px left in endless_m
    // shows that the distance starts over with each stamp.
    EXPECT_GT(frame, 40);
    EXPECT_LT(g().endless_m, 10.0);
    // The camera has covered at least 400 px for the stamp and now 400 * 9 more, so it passes
    // 44000, where an eleventh station would stand, and play must go on.
    frames(400);
    EXPECT_EQ(g().rstate, RunnerState::play);
    EXPECT_EQ(g().oxy, 100.0);
    EXPECT_GE(g().speed, 9.0);
    EXPECT_LT(g().speed, 9.8);
    for (const ObstacleRecord& it : g().items) EXPECT_EQ(it.kind, "kit");
}

TEST_F(RunnerTest, RepairCountsDownToTheMenu) {
    g().endless = true;
    g().durability = 10;
    // The last 10 durability go, which starts the repair stop with auto_t at 160. The 160th frame
    // changes the mode to the menu but leaves rstate at repair.
    g().runner_crash();
    ASSERT_EQ(g().rstate, RunnerState::repair);
    frames(159);
    EXPECT_EQ(g().mode, Mode::runner);
    EXPECT_EQ(g().auto_t, 1);
    frames(1);
    EXPECT_EQ(g().mode, Mode::menu);
    EXPECT_EQ(g().rstate, RunnerState::repair);
    EXPECT_EQ(g().auto_t, 0);
}

TEST_F(RunnerTest, StartingAgainGivesAFreshRun) {
    g().runner_go_endless();
    g().sn = SupernovaRecord{.x = 400, .y = 100};
    g().cam = 999;
    g().obs = {obstacle("rock", 1500)};
    g().start_runner();
    EXPECT_FALSE(g().endless);
    EXPECT_FALSE(g().sn);
    EXPECT_EQ(g().cam, 0.0);
    EXPECT_TRUE(g().obs.empty());
    EXPECT_EQ(g().q_done, 0);
    EXPECT_EQ(g().rstate, RunnerState::play);
    EXPECT_EQ(g().intro_t, 120);
    // The wait before the first supernova is drawn at random, so only its range can be checked.
    EXPECT_GE(g().sn_cd, 2700);
    EXPECT_LE(g().sn_cd, 18000);
}

TEST_F(RunnerTest, SupernovaShakesOnceAndKeepsGrowingAfterTheRunEnds) {
    g().endless = true;
    g().rstate = RunnerState::repair;
    // Long enough that the repair stop cannot run out and switch to the menu within the 151
    // frames.
    g().auto_t = 1000;
    g().sn = SupernovaRecord{.x = 600, .y = 100};  // the ring reaches the road top at r 414
    int shakes = 0;
    for (int frame = 1; frame <= 151; ++frame) {
        // Clearing the shake and the effects before each step means that 42 and the 26 particles
        // can only come from the current frame, so a lingering shake is not counted twice.
        g().shake = 0;
        clear_effects();
        g().update_runner();
        if (g().shake == 42) {
            ++shakes;
            EXPECT_EQ(frame, 46);
            EXPECT_EQ(g().parts.items.size(), 26u);
        }
        if (frame <= 150) {
            ASSERT_TRUE(g().sn) << "frame " << frame;
            EXPECT_EQ(g().sn->t, frame);
        }
    }
    EXPECT_EQ(shakes, 1);
    EXPECT_FALSE(g().sn);
}

TEST_F(RunnerTest, SupernovasStartOnlyInTheEndlessRunOnceTheCountdownIsOver) {
    invulnerable();
    no_spawning();
    g().sn_cd = 0;
    frames(200);
    EXPECT_FALSE(g().sn);  // normal run

    g().endless = true;
    g().sn_cd = 1;
    // The start takes its random numbers in this order: a roll of 2 out of 100, x, y and the next
    // wait. roll() aims at the middle of a number's slot, so 2 of 1 to 100 becomes 1.5 / 100 =
    // 0.015. A change in the order of the draws would break the values below.
    rng::script({roll(2, 1, 100), 0.5, 0.25, roll(3000, 2700, 18000)});
    frames(1);
    ASSERT_TRUE(g().sn);
    EXPECT_EQ(g().sn->x, 640.0);
    EXPECT_EQ(g().sn->y, 95.0);
    EXPECT_EQ(g().sn->t, 0);
    EXPECT_EQ(g().sn_cd, 3000);
}
