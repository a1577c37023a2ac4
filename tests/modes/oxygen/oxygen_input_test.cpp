// Keys and clicks as the frame hands them to the oxygen mode.
#include <SDL.h>

#include <vector>

#include "oxygen_fixture.hpp"

namespace {

constexpr int A_X = W / 2 - 330 + 150, B_X = W / 2 + 30 + 150, BTN_Y = 125;

}  // namespace

TEST_F(OxygenTest, ClickDuringTheIntroCardFindsNoButton) {
    // Buttons drawn in an earlier run are gone once the mode starts again.
    waiting(OxObstacle::wall);
    Surface s = canvas();
    g().draw_oxygen(s, 0, 0);
    ASSERT_EQ(g().ox_btns.size(), 2u);
    g().start_oxygen();
    for (int frame = 0; frame < 3; ++frame) {
        g().update();
        g().draw_oxygen(s, 0, 0);
        g().on_click(A_X, BTN_Y);
        g().on_click(B_X, BTN_Y);
    }
    EXPECT_GT(g().intro_t, 0);
    EXPECT_TRUE(g().ox_btns.empty());
    EXPECT_EQ(g().ox_oxy, 100.0);
    EXPECT_EQ(g().ox_dist, 0.0);
    EXPECT_EQ(g().ox_phase, OxPhase::approach);
}

TEST_F(OxygenTest, ClicksAndKeysOnTheWaitingObstacle) {
    struct Case {
        const char* name;
        bool click;
        int x;  // click position
        SDL_Keycode key;
        double metres;  // after the choice at a wall; 0 when nothing happens
    };
    const std::vector<Case> cases = {
        {"click on A", true, A_X, 0, 80},    {"click on B", true, B_X, 0, 20},
        {"click between", true, W / 2, 0, 0}, {"key A", false, 0, SDLK_a, 80},
        {"key 1", false, 0, SDLK_1, 80},      {"keypad 2", false, 0, SDLK_KP_2, 20},
        {"key B", false, 0, SDLK_b, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        waiting(OxObstacle::wall);
        Surface s = canvas();
        g().draw_oxygen(s, 0, 0);
        if (c.click) {
            g().on_click(c.x, BTN_Y);
        } else {
            press(c.key);
        }
        EXPECT_EQ(g().ox_dist, c.metres);
    }
}

TEST_F(OxygenTest, ResultScreenRestartsOnSpaceRAndClicks) {
    struct Case {
        const char* name;
        bool click;
        SDL_Keycode key;
    };
    for (const Case c : {Case{"space", false, SDLK_SPACE}, Case{"R", false, SDLK_r}, Case{"click", true, 0}}) {
        for (const PlayState end : {PlayState::win, PlayState::over}) {
            SCOPED_TRACE(c.name);
            SetUp();
            waiting(OxObstacle::wall, 500, 40);
            g().oxstate = end;
            if (c.click) {
                g().on_click(W / 2, H / 2);
            } else {
                press(c.key);
            }
            EXPECT_EQ(g().oxstate, PlayState::play);
            EXPECT_EQ(g().ox_dist, 0.0);
            EXPECT_EQ(g().intro_t, 120);
        }
    }
}
