/*
 * Checks the painted layers pixel by pixel: gradients, glows, glass panels, buttons and status
 * bars, then draws a gallery frame with effects, stars and ground as well. The panel tests paint
 * first and then read the body and glow layers back from the shared surface cache by key, so the
 * key's parts and their order must match those the painter uses. That cache outlives a single
 * test, which is why the fixture empties it on both sides. Expected numbers are mostly exact, with
 * a tolerance where blending may round either way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/effects.hpp"
#include "kit/ground.hpp"
#include "kit/panels.hpp"
#include "kit/random.hpp"
#include "kit/starfield.hpp"
#include "support/png.hpp"

namespace {

// Compares colour without alpha; callers that care about alpha check it separately.
void expect_rgb(Color got, Color want, int tol = 0) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

// The layer held under key, failing the test if the cache had to paint it.
Surface cached_layer(const CacheKey& key) {
    // The paint callback runs on a miss, so the flag tells a hit from a miss. On a hit the stored
    // layer comes back at its own size, whatever the 1 by 1 asked for here.
    bool painted = false;
    Surface s = cached_surface(key, 1, 1, [&](Surface&) { painted = true; });
    EXPECT_FALSE(painted) << key.text << " was not cached";
    return s;
}

// The blend divides by height - 1, so the last row reaches the bottom colour exactly. Red on row
// 279 is 4 + 14 * 279 / 559 = 10.99, cut to 10, and on row 280 it is 11.01, cut to 11; rounding to
// nearest would fail on row 279.
TEST(VGradient, RowsTruncateBetweenTopAndBottom) {
    const Surface s = vgradient(1280, 560, {4, 8, 18}, {18, 26, 48});
    EXPECT_FALSE(s.has_alpha());
    struct Case {
        int row;
        Color want;
    };
    for (const Case& c : {Case{0, {4, 8, 18}}, Case{279, {10, 16, 32}}, Case{280, {11, 17, 33}},
                          Case{558, {17, 25, 47}}, Case{559, {18, 26, 48}}}) {
        SCOPED_TRACE(c.row);
        for (int x : {0, 640, 1279}) EXPECT_EQ(s.get_at(x, c.row), c.want);
    }
}

// With one row, height - 1 is zero, so there is no span to blend over and the top colour must be
// used as it is.
TEST(VGradient, OneRowIsTopAndNoRowsIsEmpty) {
    const Surface one = vgradient(30, 1, {1, 2, 3}, {200, 210, 220});
    ASSERT_EQ(one.get_height(), 1);
    EXPECT_EQ(one.get_at(0, 0), (Color{1, 2, 3}));
    EXPECT_EQ(one.get_at(29, 0), (Color{1, 2, 3}));
    EXPECT_EQ(vgradient(30, 0, {1, 2, 3}, {4, 5, 6}).get_height(), 0);
}

TEST(RadialGlow, RingAlphasAlongTheCentreRow) {
    // Size 90 at power 1.6: discs of radius 45, 43, ..., 1, each 2 px ring inside the last.
    const std::vector<int> alphas{0,  10, 20, 30, 40, 49, 58, 67, 75, 83, 91, 98,
                                  105, 112, 118, 124, 129, 134, 138, 142, 145, 148, 149};
    const Surface s = radial_glow(90, C_CYAN, 1.6);
    ASSERT_EQ(s.get_width(), 90);
    for (std::size_t n = 0; n < alphas.size(); ++n) {
        const int radius = 45 - 2 * int(n);
        // For n = 0 the radius is 45 and the sample is x = 89, the last column; for n = 22 the
        // radius is 1 and the sample is x = 45, the centre.
        const Color px = s.get_at(45 + radius - 1, 45);  // just inside this disc, outside the next
        SCOPED_TRACE(radius);
        EXPECT_EQ(px.a, alphas[n]);
        // The outermost ring has alpha 0, where the stored colour has no visible effect, so its
        // colour is left unchecked.
        if (px.a > 0) expect_rgb(px, C_CYAN);
    }
}

TEST(RadialGlow, TransparentOutsideItsRadius) {
    const Surface s = radial_glow(100, {255, 200, 100});
    const int r = 50;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const double d = std::hypot(x - r, y - r);
            // The half pixel of slack keeps pixels that straddle the circle's edge out of the
            // check.
            if (d > r + 0.5) {
                ASSERT_EQ(s.get_at(x, y).a, 0) << x << "," << y;
            }
        }
    // The default power: alpha 53 at radius 40, 144 at 10, 149 at 2 (the centre).
    EXPECT_EQ(s.get_at(r + 39, r).a, 53);
    EXPECT_EQ(s.get_at(r + 9, r).a, 144);
    EXPECT_EQ(s.get_at(r, r).a, 149);
}

TEST(RadialGlow, TinySizesAreFullyTransparent) {
    // Size 0 has no pixels to read, so that pass just requires the call to return; size 1 checks
    // its single pixel.
    for (int size : {0, 1}) {
        const Surface s = radial_glow(size, C_GOLD);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) EXPECT_EQ(s.get_at(x, y).a, 0);
    }
    // 91 / 2 truncates to 45, so column 90 is a full radius from the centre and stays clear.
    const Surface odd = radial_glow(91, C_GOLD);
    EXPECT_EQ(odd.get_at(45, 45).a, 149);  // centred on (45, 45)
    EXPECT_EQ(odd.get_at(90, 45).a, 0);
}

// Entry counts and key lookups depend on what is already cached, so each test starts from an empty
// cache and leaves none of its layers to the tests that follow.
class GlassPanel : public ::testing::Test {
protected:
    void SetUp() override { surface_cache_clear(); }
    void TearDown() override { surface_cache_clear(); }
};

TEST_F(GlassPanel, BodyLayerEdges) {
    Surface screen(400, 300, Surface::opaque);
    glass_panel(screen, {50, 40, 200, 100}, {.radius = 16, .alpha = 105});
    const Surface body = cached_layer(cache_key("glass", 200, 100, 16, 105));
    ASSERT_EQ(body.get_width(), 200);
    ASSERT_EQ(body.get_height(), 100);
    EXPECT_EQ(body.get_at(0, 0).a, 0);  // outside the rounded corner
    // Down the middle column: body, body, top line, body; along the middle row: body, body, ring, body.
    struct Case {
        int x, y;
        Color want;
    };
    // The highlights replace body pixels in the layer instead of blending with them, hence pure
    // white at alpha 26 or 18. The ring sits 2 px in from each side: column 2 on the left, 199 - 2
    // = 197 on the right, row 97 at the bottom. On row 2 the brighter top line wins over the ring.
    for (const Case& c : {Case{100, 0, {12, 18, 30, 105}}, Case{100, 1, {12, 18, 30, 105}},
                          Case{100, 2, {255, 255, 255, 26}}, Case{100, 3, {12, 18, 30, 105}},
                          Case{0, 50, {12, 18, 30, 105}}, Case{2, 50, {255, 255, 255, 18}},
                          Case{197, 50, {255, 255, 255, 18}}, Case{100, 97, {255, 255, 255, 18}},
                          Case{3, 50, {12, 18, 30, 105}}, Case{100, 50, {12, 18, 30, 105}}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(body.get_at(c.x, c.y), c.want);
    }
}

TEST_F(GlassPanel, GlowLiesInsideTheEdge) {
    Surface screen(400, 300, Surface::opaque);
    const Color border{120, 220, 255};
    glass_panel(screen, {50, 40, 200, 100});
    const Surface glow = cached_layer(cache_key("glass_glow", 200, 100, 16, border));
    // Alphas by distance from the edge: the glow is 4 px deep and the fifth pixel is already
    // clear. All four sides must agree, which catches a ring that is off by one on the right or
    // bottom.
    const std::vector<int> from_edge{80, 48, 26, 26, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glow.get_at(100, i).a, from_edge[std::size_t(i)]);        // top
        EXPECT_EQ(glow.get_at(100, 99 - i).a, from_edge[std::size_t(i)]);   // bottom
        EXPECT_EQ(glow.get_at(i, 50).a, from_edge[std::size_t(i)]);         // left
        EXPECT_EQ(glow.get_at(199 - i, 50).a, from_edge[std::size_t(i)]);   // right
        if (from_edge[std::size_t(i)] > 0) expect_rgb(glow.get_at(100, i), border);
    }
}

TEST_F(GlassPanel, PaintsAtItsRectangleOnly) {
    Surface screen(400, 300, Surface::opaque);
    screen.fill({0, 0, 0});
    glass_panel(screen, {50, 40, 200, 100}, {.glow = false});
    // The panel covers columns 50 to 249, so 49 and 250 are the nearest columns on either side
    // that must stay black.
    EXPECT_EQ(screen.get_at(49, 90), (Color{0, 0, 0}));
    EXPECT_EQ(screen.get_at(250, 90), (Color{0, 0, 0}));
    // The body at alpha 105 over black.
    expect_rgb(screen.get_at(150, 90), {12 * 105 / 255, 18 * 105 / 255, 30 * 105 / 255}, 1);
    EXPECT_EQ(screen.get_at(150, 90).a, 255);
}

TEST_F(GlassPanel, CacheEntriesFollowSizeStyleAndBorder) {
    Surface screen(400, 300, Surface::opaque);
    struct Step {
        Rect rect;
        GlassOpts opts;
        std::size_t entries;  // in the cache afterwards
    };
    // The steps share one cache and build on each other, so their order matters. Step 3 adds just
    // one entry because the glow for that border was made in step 2 and its key holds no alpha.
    const std::vector<Step> steps{
        {{10, 10, 120, 60}, {}, 2},                                    // body and glow
        {{200, 150, 120, 60}, {}, 2},                                  // same size elsewhere
        {{10, 10, 120, 60}, {.border = {255, 93, 93}}, 3},             // another border: new glow
        {{10, 10, 120, 60}, {.alpha = 130, .border = {255, 93, 93}}, 4},  // another alpha: new body
        {{10, 10, 80, 60}, {.glow = false}, 5},                        // no glow layer made
        {{10, 10, 80, 60}, {.radius = 6, .glow = false}, 6},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        glass_panel(screen, steps[i].rect, steps[i].opts);
        EXPECT_EQ(surface_cache_size(), steps[i].entries) << "after step " << i;
    }
}

TEST_F(GlassPanel, SmallRadiusKeepsTheBodyCornerAndFloorsTheOthersAtFour) {
    Surface screen(200, 200, Surface::opaque);
    // The body takes the radius as given, while the highlight ring and the glow use at least 4.
    // The cache keys still carry the requested 0.
    glass_panel(screen, {0, 0, 60, 40}, {.radius = 0});
    const Surface body = cached_layer(cache_key("glass", 60, 40, 0, 105));
    EXPECT_EQ(body.get_at(0, 0), (Color{12, 18, 30, 105}));  // square body corner
    // The highlight ring's corner at (2, 37) is rounded with radius 4, so the body shows through.
    EXPECT_EQ(body.get_at(2, 37), (Color{12, 18, 30, 105}));
    // Row 30 is on the straight part of the ring's left side, which shows that the ring is there
    // and that just its corner is cut away.
    EXPECT_EQ(body.get_at(2, 30), (Color{255, 255, 255, 18}));
    const Surface glow = cached_layer(cache_key("glass_glow", 60, 40, 0, Color{120, 220, 255}));
    EXPECT_EQ(glow.get_at(0, 0).a, 0);
}

TEST_F(GlassPanel, PictureIsBodyThenGlowWhateverTheShape) {
    struct Case {
        Rect rect;
        int radius;
    };
    // The shapes cover the awkward cases: a panel cut off at the left, one past the right and
    // bottom edges (390 + 120 > 480, 250 + 90 > 320), and radii larger than half the height, such
    // as 16 on an 8 by 8 panel.
    for (const Case& c : {Case{{30, 20, 420, 78}, 16}, Case{{-15, 10, 300, 60}, 40}, Case{{100, 200, 50, 20}, 0},
                          Case{{390, 250, 120, 90}, 60}, Case{{5, 5, 8, 8}, 16}}) {
        SCOPED_TRACE(testing::Message() << c.rect.w << "x" << c.rect.h << " r" << c.radius);
        Surface got(480, 320, Surface::opaque), want(480, 320, Surface::opaque);
        got.fill({40, 60, 90});
        want.fill({40, 60, 90});
        // This call has to come first, because it puts in the cache the two layers that the
        // expected picture is built from.
        glass_panel(got, c.rect, {.radius = c.radius, .border = C_GOLD});
        // Body before glow: blending translucent layers in the other order gives different pixels.
        want.blit(cached_layer(cache_key("glass", c.rect.w, c.rect.h, c.radius, 105)), c.rect.x, c.rect.y);
        want.blit(cached_layer(cache_key("glass_glow", c.rect.w, c.rect.h, c.radius, C_GOLD)), c.rect.x, c.rect.y);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x) ASSERT_EQ(got.get_at(x, y), want.get_at(x, y)) << x << "," << y;
    }
}

TEST_F(GlassPanel, ButtonStyleFollowsHover) {
    Surface screen(400, 200, Surface::opaque);
    const Rect r{20, 20, 220, 56};
    shaped_button(screen, r, "确定", C_GOLD, false);
    EXPECT_EQ(surface_cache_size(), 1u);  // body only
    cached_layer(cache_key("glass", 220, 56, 14, 105));
    // Hover raises the body alpha from 105 to 135 and turns the glow on. That makes two new layers
    // beside the plain body, which stays cached, so the count goes from 1 to 3.
    shaped_button(screen, r, "确定", C_GOLD, true);
    EXPECT_EQ(surface_cache_size(), 3u);
    cached_layer(cache_key("glass", 220, 56, 14, 135));
    cached_layer(cache_key("glass_glow", 220, 56, 14, C_GOLD));
}

TEST_F(GlassPanel, ButtonLabelIsCentred) {
    const Rect r{40, 30, 240, 60};
    Surface bare(320, 120, Surface::opaque), labelled(320, 120, Surface::opaque);
    shaped_button(bare, r, "", C_TEXT);
    shaped_button(labelled, r, "返回菜单", C_TEXT);
    // The box starts inside out, so the first differing pixel sets all four limits; if nothing
    // differs, x1 stays at -1 and the assertion after the loop reports it.
    int x0 = 320, x1 = -1, y0 = 120, y1 = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            if (bare.get_at(x, y) != labelled.get_at(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << "no label drawn";
    const Surface text = font(22).render("返回菜单", C_TEXT);
    // The label's ink must stay inside the rendered text's box, centred with the same integer
    // halving.
    const int left = r.centerx() - text.get_width() / 2, top = r.centery() - text.get_height() / 2;
    EXPECT_GE(x0, left);
    EXPECT_LT(x1, left + text.get_width());
    EXPECT_GE(y0, top);
    EXPECT_LT(y1, top + text.get_height());
    // Glyphs need not fill their box evenly, so the ink's middle may be a few pixels off.
    EXPECT_NEAR((x0 + x1) / 2.0, r.centerx(), 3);
}

// The fill's width as seen on the bar's middle row: the first track pixel inside the border.
int fill_width(const Surface& s, int x, int y, int w, int h) {
    const int row = y + h / 2;
    // The scan skips 2 px at each end to avoid the border, so an empty bar reads as 2 and a bar
    // with no track pixel reads as its full width.
    for (int px = x + 2; px < x + w - 2; ++px)
        if (s.get_at(px, row) == Color{24, 30, 44}) return px - x;
    return w;
}

TEST(StatusBar, FillWidthClampsTheFraction) {
    struct Case {
        double k;
        int w, want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are clamped to 0..1 and NaN counts as 0. The width truncates: 0.5 * 301 gives 150.
    // 0.99 * 300 gives 297, the last offset the scan can still see.
    for (const Case& c : {Case{-1, 300, 2}, Case{0, 300, 2}, Case{0.5, 301, 150}, Case{0.99, 300, 297},
                          Case{1.5, 300, 300}, Case{nan, 300, 2}}) {
        SCOPED_TRACE(c.k);
        Surface s(400, 60, Surface::opaque);
        s.fill({0, 0, 0});
        status_bar(s, 20, 10, c.w, 20, c.k, C_GREEN);
        EXPECT_EQ(fill_width(s, 20, 10, c.w, 20), c.want);
    }
}

TEST(StatusBar, TrackFillHighlightAndBorder) {
    Surface s(400, 60, Surface::opaque);
    s.fill({0, 0, 0});
    const Color fill{200, 100, 0};
    status_bar(s, 20, 10, 300, 20, 0.5, fill);
    EXPECT_EQ(s.get_at(100, 20), fill);                        // lower half of the fill
    // White at alpha 40 over the upper half of the fill: red is 200 + 55 * 40 / 255, about 208,
    // and green about 124.
    expect_rgb(s.get_at(100, 14), {200 + 55 * 40 / 255, 100 + 155 * 40 / 255, 0 + 255 * 40 / 255}, 1);
    EXPECT_EQ(s.get_at(250, 20), (Color{24, 30, 44}));         // track
    EXPECT_EQ(s.get_at(250, 14), (Color{24, 30, 44}));         // no highlight over the track
    EXPECT_EQ(s.get_at(100, 10), (Color{150, 190, 220}));      // border
    // The bar spans rows 10 to 29, so this is its bottom border row, and row 9 below must be
    // untouched.
    EXPECT_EQ(s.get_at(100, 29), (Color{150, 190, 220}));
    EXPECT_EQ(s.get_at(100, 9), (Color{0, 0, 0}));
}

// Everything this kit paints, on one frame, for a person to look at.
TEST(KitGallery, PanelsButtonsBarsEffectsStarsAndGround) {
    surface_cache_clear();
    // A fixed seed gives the same stars and particles on each run, so two gallery pictures can be
    // compared.
    rng::seed(7);
    Surface screen(W, H, Surface::opaque);
    screen.blit(vgradient(W, GY, C_SKY_TOP, C_SKY_HOR), 0, 0);
    StarField stars;
    for (int i = 0; i < 30; ++i) stars.update(6.0);
    // Set after the updates, so these two replace any shooting star born during them. Strength
    // follows life over max: the first is at full strength, the second at 12 / 40.
    stars.shooting = {{1000, 120, -13, 4.5, 30, 30}, {700, 60, -16, 6.0, 12, 40}};
    stars.draw(screen, 40);
    Ground ground;
    ground.draw(screen, 137.5);
    const Surface glow = radial_glow(90, C_CYAN, 1.6);
    screen.blit(glow, 1100, 380);

    // The panels and bars vary one thing at a time against the defaults: border and alpha, then a
    // small radius without glow, then a hovered button beside an idle one.
    glass_panel(screen, {24, 22, 420, 78});
    glass_panel(screen, {470, 22, 300, 78}, {.alpha = 125, .border = {255, 176, 92}});
    glass_panel(screen, {800, 22, 200, 78}, {.radius = 4, .glow = false});
    status_bar(screen, 44, 40, 300, 14, 0.72, C_CYAN);
    status_bar(screen, 44, 66, 300, 14, 0.18, C_RED);
    status_bar(screen, 490, 50, 260, 9, 1.0, C_GREEN);
    shaped_button(screen, {60, 140, 260, 56}, "A · 跳跃", C_CYAN, true);
    shaped_button(screen, {340, 140, 260, 56}, "B · 绕行", C_GOLD, false);

    Particles parts;
    Rings rings;
    FloatTexts floats;
    parts.spawn(640, 360, 60, {C_ORANGE, C_GOLD, C_RED});
    parts.spawn(400, 420, 30, {C_CYAN}, {.speed = {2.0, 6.0}, .gravity = 0.2, .spread = 0.6});
    rings.spawn(640, 360);
    rings.spawn(640, 360, {.color = C_CYAN, .r1 = 110, .life = 30, .width = 4});
    rings.spawn(900, 300, {.color = C_GOLD, .r0 = 12, .r1 = 90, .life = 26});
    floats.spawn(640, 300, "+22 氧气");
    floats.spawn(900, 250, "印章 +1", {.color = C_GOLD, .life = 40, .size = 28});
    // Eight updates before drawing spread the particles and widen the rings, so the picture
    // catches them in mid-flight instead of stacked at their spawn points.
    for (int i = 0; i < 8; ++i) {
        parts.update();
        floats.update();
        rings.update();
    }
    parts.draw(screen);
    rings.draw(screen);
    floats.draw(screen);
    save_png(screen, gallery_path("kit_layers.png"));
    // The enlarged crops make thin edges, highlights and trail dots visible: this one shows the
    // top left 620 by 210 area at three times its size.
    save_png(zoomed(screen, {0, 0, 620, 210}, 3), gallery_path("kit_layers_panels_x3.png"));
    save_png(zoomed(screen, {560, 220, 420, 240}, 3), gallery_path("kit_layers_effects_x3.png"));
    save_png(zoomed(screen, {900, 60, 200, 100}, 4), gallery_path("kit_layers_shooting_x4.png"));
    // This test runs outside the fixture, so it has to empty the shared cache itself.
    surface_cache_clear();
}

}  // namespace
