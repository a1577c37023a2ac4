// The four small state changes the modes call: to_menu, set_intro, bump, and the intro hold.
#include <gtest/gtest.h>

#include "support/game_harness.hpp"

// The key press for mode 4 is only queued, and the step then handles it, so the mode is running
// before its state is overwritten by hand.
TEST(GameState, ToMenuClearsOnlyTheEffectsAndTheHop) {
    GameHarness h;
    Game& g = h.game();
    h.key(SDLK_4);
    h.step();
    // Ends the intro card, whose remaining count would otherwise follow to the menu and hold it
    // still.
    g.intro_t = 0;
    g.mt_state = PlayState::over;
    g.mt_score = 700;
    g.parts.spawn(100, 100, 5, {C_GOLD});
    g.rings.spawn(100, 100);
    g.floats.spawn(100, 100, "+1");
    g.bump("横幅");
    g.shake = 20;
    g.flash = 10;
    h.key(SDLK_ESCAPE);
    // Handles the queued key without an update, so the counters below still read exactly what was
    // set: 90, 20 and 10.
    h.events();
    EXPECT_EQ(g.mode, Mode::menu);
    EXPECT_TRUE(g.parts.items.empty());
    EXPECT_TRUE(g.rings.items.empty());
    EXPECT_TRUE(g.floats.items.empty());
    EXPECT_EQ(g.msg_t, 90);
    EXPECT_EQ(g.shake, 20);
    EXPECT_EQ(g.flash, 10);
    EXPECT_EQ(g.mt_state, PlayState::over) << "the left mode keeps its result";
    EXPECT_EQ(g.mt_score, 700);
    h.step();
    EXPECT_EQ(g.msg_t, 89) << "the banner runs on over the menu";
    EXPECT_EQ(g.shake, 19);
}

// The count in numbers: 120 frames less the 10 steps in the mode and the one that handles the
// click leave 109, and 108 more steps leave 1.
TEST(GameState, LeavingDuringTheIntroCardFreezesTheMenuUntilItEnds) {
    GameHarness h;
    Game& g = h.game();
    h.key(SDLK_2);
    h.step(10);
    h.click(60, 670);  // the back button
    h.step();
    ASSERT_EQ(g.mode, Mode::menu);
    EXPECT_EQ(g.intro_t, 109);
    h.key(SDLK_SPACE);
    h.step(108);
    EXPECT_EQ(g.intro_t, 1);
    EXPECT_EQ(g.menu_scroll, 0.0);
    ASSERT_TRUE(g.egg_car) << "the hop key still reaches the menu";
    EXPECT_EQ(g.egg_car->y, double(GY)) << "but the hop stands still";
    h.step(2);
    EXPECT_EQ(g.intro_t, 0);
    EXPECT_EQ(g.menu_scroll, 2.0);
}

TEST(GameState, IntroAndBanner) {
    GameHarness h;
    Game& g = h.game();
    g.bump("第一条");
    EXPECT_EQ(g.msg, "第一条");
    EXPECT_EQ(g.msg_t, 90);
    EXPECT_EQ(g.msg_color, C_GOLD);
    g.bump("第二条", C_RED, 150);
    EXPECT_EQ(g.msg, "第二条");
    EXPECT_EQ(g.msg_t, 150);
    EXPECT_EQ(g.msg_color, C_RED);

    g.set_intro("甲", "乙", C_CYAN);
    // Uses up part of the count and leaves the colour cyan, so the next call has to restart at 120
    // and, given no colour, return to gold.
    g.intro_t = 30;
    g.set_intro("丙", "丁");
    EXPECT_EQ(g.intro_t, 120);
    EXPECT_EQ(g.intro_total, 120);
    EXPECT_EQ(g.intro_title, "丙");
    EXPECT_EQ(g.intro_sub, "丁");
    EXPECT_EQ(g.intro_color, C_GOLD);
}

TEST(GameState, StarsFollowTheRunnerSpeedOnlyInTheRunner) {
    GameHarness h;
    Game& g = h.game();
    h.key(SDLK_1);
    h.events();
    g.speed = 9.5;
    // A star far from the wrap at the left edge.
    StarRecord* star = nullptr;
    // Points into the game's own star list, so the updates below move this very star.
    for (StarRecord& s : g.stars.layers.front().stars)
        if (s.x > 400) star = &s;
    ASSERT_NE(star, nullptr);
    const double x0 = star->x;
    g.update();  // during the runner's intro card
    const double runner_step = x0 - star->x;
    g.to_menu();
    const double x1 = star->x;
    g.update();
    const double menu_step = x1 - star->x;
    EXPECT_NE(runner_step, menu_step);
    // Dividing the two steps cancels any factor of the star's layer; 9.5 / 6.0 means the menu
    // moves the stars as for speed 6.
    EXPECT_NEAR(runner_step / menu_step, 9.5 / 6.0, 1e-9);
}
