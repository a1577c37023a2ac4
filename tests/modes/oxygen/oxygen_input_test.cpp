// Keys and clicks as the frame hands them to the oxygen mode.
#include <SDL.h>

#include <vector>

#include "oxygen_fixture.hpp"

namespace {

// Points mirrored about the middle of the screen, at W / 2 - 180 and W / 2 + 180, one on each
// button. A click at W / 2 falls in the gap between them.
constexpr int A_X = W / 2 - 330 + 150, B_X = W / 2 + 30 + 150, BTN_Y = 125;

}  // namespace

TEST_F(OxygenTest, ClickDuringTheIntroCardFindsNoButton) {
    // Buttons drawn in an earlier run are gone once the mode starts again.
    waiting(OxObstacle::wall);
    Surface s = canvas();
    // Drawing is what records the button rectangles that clicks are matched against, hence the
    // check for two of them before the restart.
    g().draw_oxygen(s, 0, 0);
    ASSERT_EQ(g().ox_btns.size(), 2u);
    g().start_oxygen();
    // Update, draw, then click: the draw must not bring the buttons back while the card is up, or
    // these clicks would make a choice.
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
        Input input;
        double metres;  // after the choice at a wall; 0 when nothing happens
    };
    const std::vector<Case> cases = {
        {click_input("click on A", A_X, BTN_Y), 80},
        {click_input("click on B", B_X, BTN_Y), 20},
        {click_input("click between", W / 2, BTN_Y), 0},
        {key_input("key A", SDLK_a), 80},
        {key_input("key 1", SDLK_1), 80},
        {key_input("keypad 2", SDLK_KP_2), 20},
        {key_input("key B", SDLK_b), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.name);
        // The framework runs SetUp once per test, so each row calls it again for a fresh run.
        SetUp();
        waiting(OxObstacle::wall);
        Surface s = canvas();
        // Needed for the click rows, since without a drawn frame there are no buttons to hit.
        g().draw_oxygen(s, 0, 0);
        give(c.input);
        EXPECT_EQ(g().ox_dist, c.metres);
    }
}

TEST_F(OxygenTest, ResultScreenRestartsOnSpaceRAndClicks) {
    for (const Input& input :
         {key_input("space", SDLK_SPACE), key_input("R", SDLK_r), click_input("click", W / 2, H / 2)}) {
        for (const PlayState end : {PlayState::win, PlayState::over}) {
            SCOPED_TRACE(input.name);
            SetUp();
            // A run well under way, so that 0 metres and a full intro time below can come only
            // from a new start.
            waiting(OxObstacle::wall, 500, 40);
            g().oxstate = end;
            give(input);
            EXPECT_EQ(g().oxstate, PlayState::play);
            EXPECT_EQ(g().ox_dist, 0.0);
            EXPECT_EQ(g().intro_t, 120);
        }
    }
}
