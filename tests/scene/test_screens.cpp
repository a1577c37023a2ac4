// The intro card over its two seconds, and the result panel's layout.
#include <gtest/gtest.h>

#include "support/game_harness.hpp"

namespace {

// Expected channel value of a colour blended over another. Adding 127 before the division rounds
// to nearest instead of down: over(200, 6, 215) is (8000 + 1290 + 127) / 255 = 36.
int over(int under, int top, int alpha) { return (under * (255 - alpha) + top * alpha + 127) / 255; }

}  // namespace

TEST(IntroCard, ValuesOverItsLife) {
    struct At {
        // ty is the card's vertical offset, with the bar's top at ty + 156. fill is the orange
        // width out of 440 px, growing as intro_t falls from 120: at 100 it is 440 * 20 / 120 =
        // 73, rounded down.
        int intro_t, backdrop, ty, fill;  // fill 0: no bar drawn
    };
    const At ats[] = {
        {120, 215, 0, 0},   {100, 187, 267, 73}, {80, 158, 250, 146}, {60, 127, 250, 220},
        {17, 49, 250, 377}, {16, 47, 250, 381},  {1, 5, 250, 436},
    };
    const Color orange{255, 157, 60}, track{40, 46, 60};
    GameHarness h;
    Game& g = h.game();
    g.set_intro("模 式 四 · 流 星 雨 大 逃 杀", "转动车尾炮塔 · 挡住 10 波流星雨", orange);
    for (const At& a : ats) {
        Surface s(W, H, Surface::opaque);
        s.fill(Color{200, 200, 200});
        // Setting the timer directly checks the card at a chosen moment without running updates.
        g.intro_t = a.intro_t;
        g.draw_intro(s);
        // The corner pixel lies away from the card's bar, so it shows only the backdrop over the
        // grey fill. One unit of difference is allowed for blend rounding.
        EXPECT_NEAR(s.get_at(10, 10).r, over(200, 6, a.backdrop), 1) << "intro_t " << a.intro_t;
        EXPECT_NEAR(s.get_at(10, 10).b, over(200, 18, a.backdrop), 1) << "intro_t " << a.intro_t;
        if (a.fill == 0) {
            EXPECT_NEAR(s.get_at(640, 250 + 156 + 4).r, over(200, 6, a.backdrop), 1) << "no bar";
            continue;
        }
        const int row = a.ty + 156 + 4;
        EXPECT_EQ(s.get_at(420 + 4, row), orange) << "intro_t " << a.intro_t;
        // These two checks pin the exact end of the fill: with fill 73, x = 492 is the last orange
        // column and x = 493 the first track column.
        EXPECT_EQ(s.get_at(420 + a.fill - 1, row), orange) << "intro_t " << a.intro_t;
        EXPECT_EQ(s.get_at(420 + a.fill, row), track) << "intro_t " << a.intro_t;
        // The track runs to x = 859, so even the widest fill here, 436, ends at 855 and leaves
        // this pixel uncovered.
        EXPECT_EQ(s.get_at(858, row), track) << "intro_t " << a.intro_t;
        EXPECT_NE(s.get_at(640, a.ty + 156 - 1), track) << "the bar is 8 px high";
    }
}

TEST(ResultPanel, TextsAreCentredOnTheScreen) {
    GameHarness h;
    Game& g = h.game();
    const char* title = "氧气耗尽!";
    const char* sub = "这一段跑了 一二三四五六七八九十 一二三四五六七八九十 一二三四五六七八九十 340 m";  // wider than the panel
    const char* tips = "空格 / 点击重来      R 重开      Esc / 左下角按钮 返回菜单";
    // Only the title follows the colour passed in; the subtitle and the tip must keep C_TEXT and
    // C_ORANGE in both rounds.
    for (Color c : {C_RED, C_GREEN}) {
        Surface s(W, H, Surface::opaque);
        g.draw_result_panel(s, title, sub, c);
        EXPECT_TRUE(shows_text(s, title, 34, c, centred_x(title, 34), 215));
        EXPECT_TRUE(shows_text(s, sub, 22, C_TEXT, centred_x(sub, 22), 285));
        EXPECT_TRUE(shows_text(s, tips, 20, C_ORANGE, centred_x(tips, 20), 360));
    }
    // A screen whose keys do something else names them in a tip of its own, in the same place.
    Surface s(W, H, Surface::opaque);
    g.draw_result_panel(s, title, sub, C_GREEN, "R: 重开");
    EXPECT_TRUE(shows_text(s, "R: 重开", 20, C_ORANGE, centred_x("R: 重开", 20), 360));
}
