// The oxygen mode's rules: the four outcomes of a choice, the obstacle's timing, the two ends of a
// run and the best distance.
#include <algorithm>
#include <string>
#include <vector>

#include "oxygen_fixture.hpp"

TEST_F(OxygenTest, EveryObstacleAndAnswerHasItsOutcome) {
    struct Case {
        const char* name;
        OxObstacle ob;
        char ans;
        double oxygen, metres, pass_speed;
        int hop, shake, flash;
        std::size_t particles, rings, floats;
    };
    // From 100 oxygen and 0 m, a right jump costs 6 and brings 80 m, and a right detour costs 3
    // and brings 60 m. A wrong answer of either kind costs 15, brings 20 m, passes at the slowest
    // speed and shakes the screen.
    const std::vector<Case> cases = {
        {"jump over a wall", OxObstacle::wall, 'A', 94, 80, 26.0, 26, 0, 0, 14, 0, 1},
        {"detour round a gap", OxObstacle::gap, 'B', 97, 60, 18.0, 0, 0, 0, 0, 1, 1},
        {"detour at a wall", OxObstacle::wall, 'B', 85, 20, 12.0, 0, 14, 12, 20, 0, 1},
        {"jump at a gap", OxObstacle::gap, 'A', 85, 20, 12.0, 0, 14, 12, 20, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        waiting(c.ob);
        g().ox_choose(c.ans);
        EXPECT_EQ(g().ox_oxy, c.oxygen);
        EXPECT_EQ(g().ox_dist, c.metres);
        EXPECT_EQ(g().ox_phase, OxPhase::pass);
        EXPECT_EQ(g().ox_pass_spd, c.pass_speed);
        EXPECT_EQ(g().ox_pass_kind, c.ans);  // a wrong detour still raises dust as a detour
        EXPECT_EQ(g().ox_hop, c.hop);
        EXPECT_EQ(g().shake, c.shake);
        EXPECT_EQ(g().flash, c.flash);
        EXPECT_EQ(g().parts.items.size(), c.particles);
        EXPECT_EQ(g().rings.items.size(), c.rings);
        EXPECT_EQ(g().floats.items.size(), c.floats);
        EXPECT_EQ(g().oxstate, PlayState::play);
        // The choice sets the pass speed but does not move the obstacle, which starts in the next
        // update.
        EXPECT_EQ(g().ox_ob_x, Game::OX_STOP_X);
    }
}

TEST_F(OxygenTest, ObstacleRollsInFor54FramesAndWaitsWithoutCost) {
    EXPECT_EQ(g().ox_ob_x, 1180.0);
    // 53 steps of 7.5 take the obstacle from 1180 to 782.5, just short of the stop at 780.
    updates(53);
    EXPECT_EQ(g().ox_phase, OxPhase::approach);
    EXPECT_EQ(g().ox_ob_x, 782.5);
    updates(1);
    EXPECT_EQ(g().ox_phase, OxPhase::choose);
    EXPECT_EQ(g().ox_ob_x, 780.0);  // 775 pulled back
    // The scroll keeps the full last step although the obstacle was pulled back by 5.
    EXPECT_EQ(g().ox_scroll, 54 * 7.5);

    // A long wait: neither oxygen nor scroll may change while the player is still thinking.
    updates(5000);
    EXPECT_EQ(g().ox_phase, OxPhase::choose);
    EXPECT_EQ(g().ox_ob_x, 780.0);
    EXPECT_EQ(g().ox_oxy, 100.0);
    EXPECT_EQ(g().ox_scroll, 54 * 7.5);
}

TEST_F(OxygenTest, PassEndsOnlyStrictlyBelowMinus240) {
    struct Case {
        const char* name;
        OxObstacle ob;
        char ans;
        int frames;
        double last_x;  // where the obstacle stands one frame before it is left behind
    };
    // A jump moves the obstacle to 780 - 39 * 26 = -234 and then to -260, which is past the limit.
    // A right detour goes from -228 to -246. At 12 a frame, 85 steps land on -240 exactly, which
    // does not count as past, so one more frame is needed.
    const std::vector<Case> cases = {
        {"jump at 26", OxObstacle::wall, 'A', 40, 780.0 - 39 * 26.0},
        {"detour at 18", OxObstacle::gap, 'B', 57, 780.0 - 56 * 18.0},
        {"wrong at 12 lands on -240 first", OxObstacle::wall, 'B', 86, -240.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        waiting(c.ob);
        g().ox_choose(c.ans);
        updates(c.frames - 1);
        EXPECT_EQ(g().ox_phase, OxPhase::pass);
        EXPECT_EQ(g().ox_ob_x, c.last_x);
        updates(1);
        EXPECT_EQ(g().ox_phase, OxPhase::approach);
        // The next obstacle is set up in the same update that drops the old one.
        EXPECT_EQ(g().ox_ob_x, 1180.0);
        EXPECT_EQ(g().oxstate, PlayState::play);
    }
}

TEST_F(OxygenTest, OnlyDetoursRaiseDustEveryThirdFrame) {
    struct Case {
        OxObstacle ob;
        char ans;
        std::size_t dust;  // particles after 30 frames of pass, t = 1 to 30
    };
    for (const Case c : {Case{OxObstacle::gap, 'B', 10}, Case{OxObstacle::wall, 'B', 10},
                         Case{OxObstacle::gap, 'A', 0}}) {
        SCOPED_TRACE(std::string(1, c.ans));
        SetUp();
        waiting(c.ob);
        g().ox_choose(c.ans);
        // A wrong choice throws up 20 particles at once. They are removed so that the count below
        // is dust alone.
        clear_effects();
        for (int i = 1; i <= 30; ++i) {
            // The dust goes by the frame clock, which the test sets by hand because it calls
            // update_oxygen directly. From t = 1 to 30 there are 10 multiples of 3. The shortest
            // pass here takes 57 frames, so all 30 fall within it.
            g().t = i;
            g().update_oxygen();
        }
        EXPECT_EQ(g().parts.items.size(), c.dust);
    }
}

TEST_F(OxygenTest, EmptyTankEndsAtOnceAndKeepsTheArcGoing) {
    // From 780 m with 1 oxygen a right jump gives 860 m, but the tank is empty.
    waiting(OxObstacle::wall, 780, 1);
    g().ox_choose('A');
    EXPECT_EQ(g().oxstate, PlayState::over);
    // 1 - 6 would be -5, and the tank is held at 0. The 80 m are still added before the run ends.
    EXPECT_EQ(g().ox_oxy, 0.0);
    EXPECT_EQ(g().ox_dist, 860.0);
    EXPECT_EQ(g().best.oxygen, 800);  // a loss never stores more than the goal
    EXPECT_EQ(g().ox_hop, 26);

    // After the end the jump arc runs on, so the rover comes down, but the obstacle no longer
    // moves and the phase stays as it was.
    updates(3);
    EXPECT_EQ(g().ox_hop, 23);
    EXPECT_EQ(g().ox_ob_x, 780.0);
    EXPECT_EQ(g().ox_phase, OxPhase::pass);
    updates(100);
    EXPECT_EQ(g().ox_hop, 0);
    EXPECT_EQ(g().oxstate, PlayState::over);
}

TEST_F(OxygenTest, GoalIsWonWhenTheLastObstacleIsLeftBehind) {
    waiting(OxObstacle::wall, 720, 40);
    g().ox_choose('A');
    // The goal is reached on paper with the choice, but the run is won when the pass ends, 40
    // frames later at 26 a frame. Until then the best stays untouched.
    EXPECT_EQ(g().ox_dist, 800.0);
    EXPECT_EQ(g().oxstate, PlayState::play);
    updates(39);
    EXPECT_EQ(g().oxstate, PlayState::play);
    EXPECT_EQ(g().best.oxygen, 0);
    updates(1);
    EXPECT_EQ(g().oxstate, PlayState::win);
    EXPECT_EQ(g().best.oxygen, 800);
    EXPECT_EQ(g().ox_oxy, 34.0);
    updates(200);  // final: no new obstacle comes
    // 780 - 40 * 26 = -260: the obstacle stays where the last pass left it instead of going back
    // to 1180.
    EXPECT_EQ(g().ox_ob_x, -260.0);
}

TEST_F(OxygenTest, ChoicesOutsideTheWaitAreIgnored) {
    struct Case {
        const char* name;
        void (*setup)(Game&);
    };
    const std::vector<Case> cases = {
        {"approach", [](Game&) {}},
        {"pass", [](Game& g) {
             waiting(OxObstacle::gap);
             g.ox_choose('B');
             // The accepted choice left its own effects. Without them, anything found below must
             // come from the choices that should be ignored.
             clear_effects();
         }},
        {"won", [](Game& g) {
             waiting(OxObstacle::wall);
             // Set after the wait, so the phase alone would allow a choice and the finished run is
             // what has to refuse it.
             g.oxstate = PlayState::win;
         }},
        {"over", [](Game& g) {
             waiting(OxObstacle::wall);
             g.oxstate = PlayState::over;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(g());
        // Taken after the setup, as the pass row has already spent oxygen and gained metres.
        const double oxygen = g().ox_oxy, metres = g().ox_dist, speed = g().ox_pass_spd;
        const OxPhase phase = g().ox_phase;
        // Both answers are tried, since one of them would be right for the obstacle and the other
        // wrong.
        for (char ans : {'A', 'B'}) g().ox_choose(ans);
        EXPECT_EQ(g().ox_oxy, oxygen);
        EXPECT_EQ(g().ox_dist, metres);
        EXPECT_EQ(g().ox_phase, phase);
        EXPECT_EQ(g().ox_pass_spd, speed);
        EXPECT_EQ(g().ox_hop, 0);
        EXPECT_EQ(g().shake, 0);
        EXPECT_TRUE(g().parts.items.empty());
        EXPECT_TRUE(g().rings.items.empty());
        EXPECT_TRUE(g().floats.items.empty());
    }
}

TEST_F(OxygenTest, BestIsNeverLowered) {
    struct Case {
        const char* name;
        int before;
        double metres, oxygen;  // a wrong choice from here
        int after;
    };
    // The wrong choice adds 20 m and takes 15 oxygen, so 13 is too little and the run is lost.
    // From 280 m it ends at 300, which replaces 100 but not 500. From 800 and 860 it ends at 820
    // and 880, and both are stored as 800 at most.
    const std::vector<Case> cases = {
        {"short loss under an old best", 500, 280, 13, 500},
        {"longer loss raises it", 100, 280, 13, 300},
        {"a loss past the goal stores the goal", 0, 800, 13, 800},
        {"a won best outranks any loss", 800, 860, 13, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The best is put in place after SetUp, so that it is the value the loss is compared with.
        g().best.oxygen = c.before;
        waiting(OxObstacle::wall, c.metres, c.oxygen);
        g().ox_choose('B');
        ASSERT_EQ(g().oxstate, PlayState::over);
        EXPECT_EQ(g().best.oxygen, c.after);
    }

    // A win stores 800 over a smaller best, whatever the distance, and keeps a bigger one.
    for (const int before : {0, 900}) {
        SetUp();
        g().best.oxygen = before;
        waiting(OxObstacle::gap, 800, 50);
        g().ox_choose('B');
        // A right detour passes in 57 frames, and the win is decided in the last of them. The run
        // stands at 860 m by then, yet 800 is what gets stored.
        updates(57);
        ASSERT_EQ(g().oxstate, PlayState::win);
        EXPECT_EQ(g().best.oxygen, std::max(before, 800));
    }
}

TEST_F(OxygenTest, JumpArcHeights) {
    waiting(OxObstacle::wall);
    g().ox_choose('A');
    std::vector<int> heights;
    for (int i = 0; i < 27; ++i) {
        g().update_oxygen();
        heights.push_back(g().ox_hop_height());
    }
    // The heights fit 150 * sin(pi * k / 26) cut to whole pixels, with k counting updates: k = 1
    // gives 18, k = 13 the top of 150, k = 26 the ground. The extra 27th value shows that the arc
    // stays at 0 and does not begin again.
    const std::vector<int> expected = {18,  35,  53,  69,  85,  99,  112, 123, 132, 140, 145, 148, 150, 148,
                                       145, 140, 132, 123, 112, 99,  85,  69,  53,  35,  18,  0,   0};
    EXPECT_EQ(heights, expected);
}

TEST_F(OxygenTest, RestartGivesAFreshRun) {
    waiting(OxObstacle::wall, 300, 4);
    // A made-up button, so that the empty list after the restart proves the old ones were dropped.
    g().ox_btns = {{1, 2, 3, 4}};
    g().ox_choose('B');
    ASSERT_EQ(g().oxstate, PlayState::over);
    g().start_oxygen();
    EXPECT_EQ(g().mode, Mode::oxygen);
    EXPECT_EQ(g().oxstate, PlayState::play);
    EXPECT_EQ(g().ox_phase, OxPhase::approach);
    EXPECT_EQ(g().ox_oxy, 100.0);
    EXPECT_EQ(g().ox_dist, 0.0);
    EXPECT_EQ(g().ox_ob_x, 1180.0);
    EXPECT_EQ(g().ox_scroll, 0.0);
    EXPECT_TRUE(g().ox_btns.empty());
    EXPECT_EQ(g().intro_t, 120);
    EXPECT_EQ(g().intro_title, "模 式 二 · 氧 气 保 卫 战");
    EXPECT_EQ(g().intro_sub, "高墙要跳 · 裂缝要绕 · 跑满 800 米");
    EXPECT_EQ(g().intro_color, C_CYAN);
}

TEST_F(OxygenTest, BothObstacleKindsCome) {
    // The obstacle is rolled directly, without driving. The bounds are loose on purpose: both
    // kinds must turn up often, but no exact share or order is fixed.
    int walls = 0, gaps = 0;
    for (int i = 0; i < 60; ++i) {
        g().ox_new_obstacle();
        (g().ox_ob == OxObstacle::wall ? walls : gaps)++;
    }
    EXPECT_GT(walls, 10);
    EXPECT_GT(gaps, 10);
}
