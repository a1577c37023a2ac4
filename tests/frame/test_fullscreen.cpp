// Fullscreen on the dummy desktop (1024x768, so the frame is scaled down with bars above and
// below): clicks and the hover position reach the frame where the player sees it.
#include <gtest/gtest.h>

#include "support/game_harness.hpp"

namespace {

bool on_a_card(const Game& g, Vec2 p) {
    for (const Rect& r : g.menu_btns)
        if (r.collidepoint(int(p.x), int(p.y))) return true;
    return false;
}

TEST(Fullscreen, ClicksAndHoverLandWhereTheFrameIsShown) {
    GameHarness h;
    Game& g = h.game();
    h.step(60);  // the cards have slid in
    h.key(SDLK_F11);
    h.step();
    ASSERT_TRUE(g.fullscreen);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(game_window(), &ww, &wh);
    const Rect box = letterbox(W, H, ww, wh);
    ASSERT_GT(box.y, 0) << "the dummy desktop is expected to need bars above and below";
    ASSERT_EQ(g.menu_btns.size(), 4u);

    // The window pixel with the frame coordinates of a card's corner shows no card when scaled.
    const Rect first = g.menu_btns[0];
    ASSERT_FALSE(on_a_card(g, g.display->window_to_frame(first.x + 10, first.y + 10)));
    h.click_window(first.x + 10, first.y + 10);
    h.events();
    EXPECT_EQ(g.mode, Mode::menu) << "a click went to the unscaled position";

    h.click_window(ww / 2, box.y / 2);  // the bar above the frame
    h.events();
    EXPECT_EQ(g.mode, Mode::menu) << "a click on the bar hit the frame";

    const Rect oxygen = g.menu_btns[1];
    const int cx = oxygen.x + oxygen.w / 2, cy = oxygen.y + oxygen.h / 2;
    h.hover(cx, cy);
    const Vec2 hover = g.mouse_pos();
    EXPECT_NEAR(hover.x, cx, 1);
    EXPECT_NEAR(hover.y, cy, 1);
    h.click(cx, cy);
    h.events();
    EXPECT_EQ(g.mode, Mode::oxygen);
}

}  // namespace
