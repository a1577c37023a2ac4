// Keys and clicks as the frame hands them to the alien mode.
#include <SDL.h>

#include <vector>

#include "alien_fixture.hpp"

namespace {

constexpr int RELEASE_X = W / 2 - 280 + 125, DETAIN_X = W / 2 + 30 + 125, BTN_Y = 447;

}  // namespace

TEST_F(AlienTest, VerdictsByKeyAndByButton) {
    struct Case {
        const char* name;
        bool click;
        int x;
        SDL_Keycode key;
        int score;  // after judging a legal card; 0 when nothing was judged
    };
    const std::vector<Case> cases = {
        {"click release", true, RELEASE_X, 0, 100}, {"click detain", true, DETAIN_X, 0, -20},
        {"click between", true, W / 2, 0, 0},       {"key 1", false, 0, SDLK_1, 100},
        {"keypad 1", false, 0, SDLK_KP_1, 100},     {"key 2", false, 0, SDLK_2, -20},
        {"keypad 2", false, 0, SDLK_KP_2, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g().al_card = legal_card();
        Surface s(W, H, Surface::opaque);
        g().draw_alien(s, 0, 0);
        if (c.click) {
            g().on_click(c.x, BTN_Y);
        } else {
            press(c.key);
        }
        EXPECT_EQ(g().al_score, c.score);
    }
}

TEST_F(AlienTest, ClickDuringTheIntroCardFindsNoButton) {
    Surface s(W, H, Surface::opaque);
    g().draw_alien(s, 0, 0);
    ASSERT_EQ(g().al_btns.size(), 2u);
    g().start_alien();
    g().update();
    g().draw_alien(s, 0, 0);
    g().on_click(RELEASE_X, BTN_Y);
    g().on_click(DETAIN_X, BTN_Y);
    EXPECT_TRUE(g().al_btns.empty());
    EXPECT_EQ(g().al_idx, 0);
    EXPECT_EQ(g().al_score, 0);
}

TEST_F(AlienTest, ResultScreenRestartsOnSpaceRAndClicks) {
    struct Case {
        const char* name;
        bool click;
        SDL_Keycode key;
    };
    for (const Case c : {Case{"space", false, SDLK_SPACE}, Case{"R", false, SDLK_r}, Case{"click", true, 0}}) {
        for (const PlayState end : {PlayState::win, PlayState::over}) {
            SCOPED_TRACE(c.name);
            SetUp();
            for (int i = 0; i < 5; ++i) g().al_choose(1);
            g().al_state = end;
            if (c.click) {
                g().on_click(W / 2, H / 2);
            } else {
                press(c.key);
            }
            EXPECT_EQ(g().al_state, PlayState::play);
            EXPECT_EQ(g().al_idx, 0);
            EXPECT_EQ(g().intro_t, 120);
        }
    }
    // The verdict keys do nothing on the result screen.
    SetUp();
    for (int i = 0; i < 5; ++i) g().al_choose(1);
    const int score = g().al_score;
    press(SDLK_1);
    press(SDLK_2);
    EXPECT_EQ(g().al_state, PlayState::win);
    EXPECT_EQ(g().al_score, score);
}
