// The composition of a frame: flash, shake, banner, hint lines, back button, and the boot regimes.
#include <gtest/gtest.h>

#include "kit/cache.hpp"
#include "kit/random.hpp"
#include "scene/wash.hpp"
#include "support/game_harness.hpp"

namespace {

// Both hints are looked for at size 18 on row 690. Their expected x comes from the string itself
// through centred_x, so editing a text here moves the expected place with it.
constexpr const char* MENU_HINT = "回车 / 1-4 / 点击卡片 进入  ·  Esc 退出  ·  F11 全屏";
constexpr const char* MODE_HINT = "R 重开  ·  F11 全屏  ·  Esc 或左下角按钮 返回菜单";

// Source-over on one channel, with 127 added so that the division by 255 rounds to nearest. For
// under 100, top 255 and alpha 26 it gives (22900 + 6630 + 127) / 255 = 116.
int over(int under, int top, int alpha) { return (under * (255 - alpha) + top * alpha + 127) / 255; }

}  // namespace

// A frame without flash is drawn first, and the expected colours are worked out from its two
// sampled pixels. Nothing advances the game between the draws, so the picture below the flash
// stays the same.
TEST(Compose, FlashTintAndVignette) {
    GameHarness h;
    Game& g = h.game();
    struct Flash {
        int flash, tint, vignette;
    };
    // The expected vignette alpha is 15 for each unit of flash: 14 gives 210, 12 gives 180 and 1
    // gives 15.
    const Flash flashes[] = {{14, 26, 210}, {12, 22, 180}, {1, 1, 15}};
    // An open sky pixel inside the vignette's clear middle, and one on the vignette's innermost outline (alpha 64).
    const int sx = 200, sy = 150, vx = 141, vy = 250;
    g.draw();
    const Color sky = h.pixel(sx, sy), edge = h.pixel(vx, vy);
    for (const Flash& f : flashes) {
        g.flash = f.flash;
        g.draw();
        const Color c = h.pixel(sx, sy);
        EXPECT_NEAR(c.r, over(sky.r, 255, f.tint), 1) << "flash " << f.flash;
        EXPECT_NEAR(c.g, over(sky.g, 40, f.tint), 1) << "flash " << f.flash;
        EXPECT_NEAR(c.b, over(sky.b, 40, f.tint), 1) << "flash " << f.flash;
        const Color e = h.pixel(vx, vy);
        // The outline's own alpha of 64 is scaled by the alpha of the whole vignette. For flash 14
        // that is (64 * 210 + 127) / 255 = 53.
        const int va = (64 * f.vignette + 127) / 255;
        // The order matters: the tint goes over the scene first and the vignette over the tint.
        // Two blends round twice, hence the tolerance of 2 instead of 1.
        EXPECT_NEAR(e.r, over(over(edge.r, 255, f.tint), 255, va), 2) << "flash " << f.flash;
        EXPECT_NEAR(e.g, over(over(edge.g, 40, f.tint), 30, va), 2) << "flash " << f.flash;
    }
    // An alpha left on the stored surface would carry over into later draws.
    EXPECT_EQ(g.vignette.get_alpha(), std::nullopt) << "the stored vignette keeps its own alpha";
}

TEST(Compose, ShakeMovesTheFinishedFrameOverABand) {
    GameHarness h;
    Game& g = h.game();
    g.start_meteor();
    g.intro_t = 0;
    g.shake = 10;
    rng::script({1.0 - 1e-12, 0.0});  // shx 6, shy -4
    g.draw();
    const Color band{8, 12, 24};
    // A shift of 6 to the right uncovers columns 0 to 5, and a shift of 4 upward uncovers rows 716
    // to 719. The pixel just past each band is checked too, so a band that is too wide also fails.
    for (int y : {0, 300, 715}) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(h.pixel(x, y), band) << x << "," << y;
        EXPECT_NE(h.pixel(6, y), band) << "6," << y;
    }
    for (int x : {100, 700, 1279}) {
        for (int y = 716; y < 720; ++y) EXPECT_EQ(h.pixel(x, y), band) << x << "," << y;
        EXPECT_NE(h.pixel(x, 715), band) << x << ",715";
    }
    // The hint line and the back button move once with the frame.
    EXPECT_TRUE(shows_text(g.screen, MODE_HINT, 18, C_DIM, centred_x(MODE_HINT, 18) + 6, 690 - 4));
    // The button's top outline moves from row 652 to 648. Shifted twice, it would lie on row 644.
    EXPECT_EQ(h.pixel(100 + 6, 652 - 4), (Color{86, 150, 182}));
}

TEST(Compose, HintLineAndBackButtonByMode) {
    GameHarness h;
    Game& g = h.game();
    // The mouse rests away from the button, so its outline keeps the unlit colour that is compared
    // below.
    h.hover(600, 100);
    g.draw();
    EXPECT_TRUE(shows_text(g.screen, MENU_HINT, 18, C_DIM, centred_x(MENU_HINT, 18), 690));
    EXPECT_NE(h.pixel(100, 652), (Color{86, 150, 182})) << "no back button in the menu";
    for (Mode m : {Mode::runner, Mode::oxygen, Mode::alien, Mode::meteor}) {
        g.mode = m;
        g.intro_t = 60;  // also over the intro card
        g.draw();
        EXPECT_TRUE(shows_text(g.screen, MODE_HINT, 18, C_DIM, centred_x(MODE_HINT, 18), 690));
        // The outline, 1 px inside the rectangle's edges, away from the rounded corners.
        EXPECT_EQ(h.pixel(100, 652), (Color{86, 150, 182}));
        EXPECT_EQ(h.pixel(100, 693), (Color{86, 150, 182}));
        EXPECT_EQ(h.pixel(24, 672), (Color{86, 150, 182}));
        EXPECT_EQ(h.pixel(175, 672), (Color{86, 150, 182}));
    }
}

TEST(Compose, BackButtonHover) {
    GameHarness h;
    Game& g = h.game();
    g.start_alien();
    struct Hover {
        int x, y;
        bool lit;
    };
    // The button covers columns 24 to 175 and rows 652 to 693. The lit cases are two opposite
    // corners, and the others lie one pixel beyond the right, bottom and left edges.
    const Hover hovers[] = {{24, 652, true}, {175, 693, true}, {176, 660, false}, {100, 694, false}, {23, 660, false}};
    for (const Hover& v : hovers) {
        h.hover(v.x, v.y);
        g.draw();
        const Color outline = v.lit ? Color{120, 230, 255} : Color{86, 150, 182};
        EXPECT_EQ(h.pixel(100, 652), outline) << v.x << "," << v.y;
        const Rect r = g.menu_btn_rect;
        const Surface img = font(17).render("← 返回菜单", C_TEXT);
        // The label is centred by its rendered size and then raised one pixel. The rendering
        // serves for measuring, so its colour does not matter here.
        const int lx = r.x + (r.w - img.get_width()) / 2, ly = r.y + (r.h - img.get_height()) / 2 - 1;
        EXPECT_TRUE(shows_text(g.screen, "← 返回菜单", 17, v.lit ? C_CYAN : C_TEXT, lx, ly)) << v.x << "," << v.y;
    }
}

TEST(Compose, BannerOnlyWithTextAndTime) {
    GameHarness h;
    Game& g = h.game();
    const char* text = "无尽模式! 测试横幅";
    g.msg = text;
    // Text without time left must show nothing; the same text appears below once msg_t is above
    // zero.
    g.msg_t = 0;
    g.draw();
    EXPECT_FALSE(shows_text(g.screen, text, 20, C_GOLD, centred_x(text, 20), 120));
    g.msg_t = 5;
    g.draw();
    EXPECT_TRUE(shows_text(g.screen, text, 20, C_GOLD, centred_x(text, 20), 120)) << "C_GOLD before any bump";
    g.bump(text, Color{255, 176, 92}, 150);
    g.draw();
    EXPECT_TRUE(shows_text(g.screen, text, 20, Color{255, 176, 92}, centred_x(text, 20), 120));
}

TEST(Compose, BootTitleAndStoryShowTheBootAlone) {
    GameHarness h(false);
    Game& g = h.game();
    g.boot_t = 50;
    g.flash = 14;
    g.shake = 30;
    g.msg = "横幅";
    g.msg_t = 30;
    g.intro_t = 60;
    // The count is taken with shake at 30, so a frame that still picked shake offsets would raise
    // it.
    const uint64_t draws = rng::draws();
    g.draw();
    EXPECT_EQ(rng::draws(), draws) << "no shake offsets drawn";
    // The next draw overwrites the screen, so the picture with all the effects switched on has to
    // be copied first.
    Surface alone = g.screen.copy();
    g.flash = g.shake = g.msg_t = g.intro_t = 0;
    g.draw();
    int differ = 0;
    // Every third pixel in both directions is compared, which is one in nine.
    for (int y = 0; y < H; y += 3)
        for (int x = 0; x < W; x += 3) differ += alone.get_at(x, y) != g.screen.get_at(x, y);
    EXPECT_EQ(differ, 0);
}

TEST(Compose, MenuSlideInFollowsTheIrisSmoothstep) {
    GameHarness h(false);
    Game& g = h.game();
    g.boot_phase = BootPhase::iris;
    struct Slide {
        int boot_t;
        double k;
    };
    // With u = boot_t / 120 the expected value is 3u² - 2u³. At 30, u is 0.25 and the result is
    // 0.1875 - 0.03125 = 0.15625.
    for (const Slide s : {Slide{0, 0.0}, Slide{30, 0.15625}, Slide{60, 0.5}, Slide{90, 0.84375}, Slide{120, 1.0}}) {
        g.boot_t = s.boot_t;
        EXPECT_DOUBLE_EQ(g.menu_k(), s.k);
    }
    g.boot_phase.reset();
    EXPECT_EQ(g.menu_k(), 1.0);
}

TEST(Compose, WashMatchesAFullSizeLayerBlit) {
    // A height that is no multiple of the bands, on an opaque and on a translucent target.
    for (Surface::Kind kind : {Surface::opaque, Surface::layer}) {
        Surface base(90, 250, kind);
        // Each channel gets its own pattern, so mixed-up channels or shifted rows show. Red
        // reaches 178 and green falls to 6, within a byte; the other two need the mask.
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 90; ++x) base.set_at(x, y, Color{x * 2, 255 - y, (x * y) & 255, (x + y) & 255});
        for (int alpha : {0, 1, 26, 128, 215, 255}) {
            const Color c{255, 40, 90, alpha};
            Surface wash = base.copy(), layer_blit = base.copy();
            blit_wash(wash, c);
            // The reference is a layer as large as the target, filled with the translucent colour
            // and blitted once. The wash must equal it in every pixel, with no tolerance.
            Surface layer(90, 250, Surface::layer);
            layer.fill(c);
            layer_blit.blit(layer, 0, 0);
            int differ = 0;
            for (int y = 0; y < 250; ++y)
                for (int x = 0; x < 90; ++x) differ += wash.get_at(x, y) != layer_blit.get_at(x, y);
            EXPECT_EQ(differ, 0) << "alpha " << alpha << (kind == Surface::opaque ? " opaque" : " layer");
        }
    }
}

// The frame paints its backdrop above ROAD_TOP only, as every scene lays the ground strip over the
// rows below first thing: nothing of an earlier picture may be left there, in any mode.
TEST(Compose, EverySceneCoversTheRowsBelowTheBackdrop) {
    GameHarness h;
    Game& g = h.game();
    const Color stale{255, 0, 255};
    struct Scene {
        const char* name;
        void (Game::*start)();
    };
    const Scene scenes[] = {{"menu", &Game::to_menu}, {"runner", &Game::start_runner},
                            {"oxygen", &Game::start_oxygen}, {"alien", &Game::start_alien},
                            {"meteor", &Game::start_meteor}};
    for (const Scene& scene : scenes)
        for (int intro : {60, 0}) {
            (g.*scene.start)();
            // Set after the start call, so it replaces whatever value that call leaves.
            g.intro_t = intro;
            // The marker colour has to be laid down before the draw; any pixel that still holds it
            // afterwards was not painted over.
            g.screen.fill(stale);
            g.draw();
            int left = 0;
            for (int y = ROAD_TOP; y < H; ++y)
                for (int x = 0; x < W; ++x) left += g.screen.get_at(x, y) == stale;
            EXPECT_EQ(left, 0) << scene.name << ", intro card " << intro;
        }
}
