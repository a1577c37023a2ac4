// Keys and clicks as the frame hands them to the alien mode.
#include <SDL.h>

#include <vector>

#include "alien_fixture.hpp"

namespace {

// The middles of the two buttons: 125 is half their width of 250, and 447 is their top at 410 plus
// half of 74.
constexpr int RELEASE_X = W / 2 - 280 + 125, DETAIN_X = W / 2 + 30 + 125, BTN_Y = 447;

}  // namespace

TEST_F(AlienTest, VerdictsByKeyAndByButton) {
    struct Case {
        Input input;
        int score;  // after judging a legal card; 0 when nothing was judged
    };
    // The card is legal, so releasing is right and detaining is wrong. The click at W / 2 falls
    // into the 60 pixel gap between the buttons.
    const std::vector<Case> cases = {
        {click_input("click release", RELEASE_X, BTN_Y), 100},
        {click_input("click detain", DETAIN_X, BTN_Y), -20},
        {click_input("click between", W / 2, BTN_Y), 0},
        {key_input("key 1", SDLK_1), 100},
        {key_input("keypad 1", SDLK_KP_1), 100},
        {key_input("key 2", SDLK_2), -20},
        {key_input("keypad 2", SDLK_KP_2), -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.name);
        // Run again for each row, so that no score is carried over from the row before.
        SetUp();
        g().al_card = legal_card();
        Surface s = canvas();
        // Drawing fills al_btns, which the clicks are matched against; without it the click rows
        // would find no button.
        g().draw_alien(s, 0, 0);
        give(c.input);
        EXPECT_EQ(g().al_score, c.score);
    }
}

TEST_F(AlienTest, ClickDuringTheIntroCardFindsNoButton) {
    Surface s = canvas();
    g().draw_alien(s, 0, 0);
    // Shows that there were buttons to lose, so the empty list further down means something.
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
    for (const Input& input :
         {key_input("space", SDLK_SPACE), key_input("R", SDLK_r), click_input("click", W / 2, H / 2)}) {
        for (const PlayState end : {PlayState::win, PlayState::over}) {
            SCOPED_TRACE(input.name);
            SetUp();
            for (int i = 0; i < 5; ++i) g().al_choose(1);
            // Five verdicts end in a win whatever the cards were, so the lost state has to be set
            // by hand.
            g().al_state = end;
            give(input);
            EXPECT_EQ(g().al_state, PlayState::play);
            EXPECT_EQ(g().al_idx, 0);
            EXPECT_EQ(g().intro_t, 120);
        }
    }
    // The verdict keys do nothing on the result screen.
    SetUp();
    for (int i = 0; i < 5; ++i) g().al_choose(1);
    // The cards are random, so the score is remembered and not given as a number.
    const int score = g().al_score;
    press(SDLK_1);
    press(SDLK_2);
    EXPECT_EQ(g().al_state, PlayState::win);
    EXPECT_EQ(g().al_score, score);
}
