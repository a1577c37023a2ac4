// Pixel facts of the sprite painters: where each shape lands, how real positions become pixels,
// what the cached layers are keyed by, and how many random numbers a painted rover takes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/random.hpp"
#include "scene/painters.hpp"

namespace {

// Dark but not black, so a black shadow still shows: at alpha 90 it takes red from 10 to 6.
constexpr Color BG{10, 12, 20};

// An opaque surface filled with BG, so an untouched pixel can be told by comparing with BG. Tests
// that look past the frame's edges ask for a larger size.
Surface canvas(int w = W, int h = H) {
    Surface s(w, h, Surface::opaque);
    s.fill(BG);
    return s;
}

// Source-over of c at alpha a onto an opaque dst, as a blit rounds it.
Color over(Color c, int a, Color dst) {
    // Adding 127 before the division rounds to nearest. A beam channel of 255 at alpha 75 over 10
    // gives (19125 + 1800 + 127) / 255 = 82.
    auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
    return {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), 255};
}

::testing::AssertionResult near(Color got, Color want, int tol = 1) {
    // Each channel, alpha included, may be off by tol. A tolerance of 0 asks for an exact match
    // while still printing both colours on failure.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
        std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << ","
                                         << want.a << ")";
}

// Surfaces of different size count as different, which also keeps the loop from reading past the
// smaller one. There is no tolerance.
bool same_pixels(const Surface& a, const Surface& b) {
    if (a.get_width() != b.get_width() || a.get_height() != b.get_height()) return false;
    for (int y = 0; y < a.get_height(); ++y)
        for (int x = 0; x < a.get_width(); ++x)
            if (a.row(y)[x] != b.row(y)[x]) return false;
    return true;
}

// Without the flame a rover takes no random numbers, so its picture repeats exactly. Without the
// beam its colours in front of the lamp stay unblended.
constexpr RoverOpts STILL{.flame_on = false, .beam_on = false};

class Painters : public ::testing::Test {
protected:
    // Tests here count the cached layers and one plants layers of its own, so each must begin with
    // an empty cache. Otherwise the result would depend on which tests ran before.
    void SetUp() override { surface_cache_clear(); }
    // Fonts close while SDL_ttf still runs; ones left for the exit would leak.
    void TearDown() override { font_cache_clear(); }
};

// ---- headlight beam ----

// The described way: the cone on a fresh 960 x 1180 layer, blitted whole at the truncated origin.
Surface beam_layer(double ang) {
    Surface layer(960, 1180, Surface::layer);
    // The lamp sits at column 0 on row BEAM_CY, so a layer pixel belongs on the target at the
    // lamp's position plus its column and its row less BEAM_CY.
    paint_beam_cone(layer, ang);
    return layer;
}

TEST_F(Painters, BeamSlicesFadeWithDistanceFromTheLamp) {
    Surface target = canvas(1400, H);
    draw_beam(target, 376, 516, 0.0);
    const Surface layer = beam_layer(0.0);
    struct Case {
        int column, alpha;
    };
    // Slices 1 to 5, the twelfth, the twenty-second and twenty-third, and the undrawn last one.
    for (Case c : {Case{20, 75}, Case{56, 71}, Case{94, 66}, Case{131, 62}, Case{169, 57}, Case{430, 30},
                   Case{805, 2}, Case{845, 1}, Case{880, 0}, Case{955, 0}}) {
        SCOPED_TRACE(c.column);
        // Where no slice is drawn the layer keeps its cleared value, all four channels zero, and
        // not the beam's colour with alpha 0.
        const Color want = c.alpha ? Color{255, 238, 180, c.alpha} : Color{0, 0, 0, 0};
        EXPECT_EQ(layer.get_at(c.column, BEAM_CY), want);
        EXPECT_TRUE(near(target.get_at(376 + c.column, 516), over({255, 238, 180}, c.alpha, BG)));
    }
}

TEST_F(Painters, BeamAtAngleZeroIsSymmetricAndReaches862Pixels) {
    // Tall enough for the mirrored rows: the lamp is on row 516, so the counterpart of row 0 is
    // row 1032.
    Surface target = canvas(1400, 1100);
    draw_beam(target, 376, 516, 0.0);
    // Mirror rows about the lamp's row match, column by column, away from the one-pixel rim where
    // the real edges are rounded to pixels.
    const double half = std::tan(PI / 6);
    // The cone opens 30 degrees to each side, so at a column its edge lies (col - 376) * half from
    // the axis. At column 380 that is 2.3 px: d = 1 is skipped as too near the edge, and d = 8 is
    // compared.
    for (int col = 380; col < 1400; col += 37)
        for (int d = 1; d <= 516; d += 7) {
            if (std::abs(d - (col - 376) * half) < 1.5) continue;
            SCOPED_TRACE(testing::Message() << "col " << col << " d " << d);
            ASSERT_EQ(target.get_at(col, 516 - d), target.get_at(col, 516 + d));
        }
    // The far end is bracketed with a little room for rounding: 861 px from the lamp is still lit
    // and 864 is not. Column 374, behind the lamp, must stay bare.
    EXPECT_NE(target.get_at(376 + 861, 516), BG);
    EXPECT_EQ(target.get_at(376 + 864, 516), BG);
    EXPECT_EQ(target.get_at(374, 516), BG);
    // The far end's half-height is about 862.5 * tan 30 = 498 px.
    EXPECT_NE(target.get_at(376 + 860, 516 - 494), BG);
    EXPECT_EQ(target.get_at(376 + 860, 516 - 502), BG);
    EXPECT_NE(target.get_at(376 + 860, 516 + 494), BG);
    EXPECT_EQ(target.get_at(376 + 860, 516 + 502), BG);
}

TEST_F(Painters, BeamOriginIsTruncatedTowardZero) {
    Surface at_int = canvas(), at_real = canvas(), floored = canvas();
    draw_beam(at_int, 376, 516, 0.0);
    draw_beam(at_real, 376.9, 515.5, 0.0);  // int(-64.5) is -64: the origin stays on row 516
    // Flooring would turn -64.5 into -65 and put the lamp on row 515. This picture must differ
    // from the others, which shows that the comparison can tell one row of shift.
    draw_beam(floored, 376, 515, 0.0);
    EXPECT_TRUE(same_pixels(at_int, at_real));
    EXPECT_FALSE(same_pixels(at_int, floored));
}

// The beam never paints the layer; every call must still look exactly like the layer blitted whole,
// on the frame and on odd targets, opaque or translucent, clipped or not, wherever the cone is cut.
TEST_F(Painters, BeamMatchesTheLayerBlittedWhole) {
    struct Call {
        double hx, hy, ang;
    };
    // Besides ordinary poses, the list has lamps beyond each side of the frame, beams pointing
    // backward, huge angles, and positions or angles that are not finite. For those too, the
    // result of the plain blit is the rule.
    std::vector<Call> calls = {
        {376, 516, 0.0},       {371.4, 542.1, 0.35},    {376, 516, -0.35},       {900, 100, -0.35},
        {-200, 700, 1.2},      {640, 360, -1.3},        {640, 360, 2.0},         {1279, 719, -3.1},
        {640, 360, PI / 3 + 1e-9}, {640, 360, -PI / 3 - 0.01}, {10.5, -30.2, 0.0}, {-0.5, 0.7, 0.1},
        {376.9, 515.5, 0.2},   {-861.5, 516, 0.0},      {-900, 516, 0.0},        {2000, 300, 0.0},
        {640, -700, 0.0},      {640, 1400, 0.0},        {640, 360, 1e6},         {640, 360, -7.5e12},
        {640, 360, NAN},       {640, 360, INFINITY},    {NAN, 360, 0.1},         {1e12, -1e12, 0.3},
    };
    // A jumping rover's beam: a new angle every frame, the lamp rising and falling with it.
    for (int i = 0; i <= 140; ++i) calls.push_back({371.0 + 0.03 * i, 330.0 + 1.7 * i, -0.35 + 0.005 * i});
    // And every way round, each slice meeting its neighbours at every slope.
    for (int i = 0; i < 144; ++i) calls.push_back({640.3, 359.6, 0.0007 + i * TAU / 144});
    // The frame's own size, a smaller odd size, and a layer of alpha 120. On the last one the
    // blend must also produce the right alpha.
    const Surface targets[] = {canvas(), canvas(333, 217), [] {
                                   Surface layer(W, H, Surface::layer);
                                   layer.fill({90, 20, 200, 120});
                                   return layer;
                               }()};
    // The clip reaches to column 750 and row 373, beyond the 333 x 217 target, so there both the
    // clip and the target's edges cut the cone.
    const std::optional<Rect> clips[] = {std::nullopt, Rect{150, 40, 600, 333}};
    for (const Surface& blank : targets)
        for (const std::optional<Rect>& clip : clips)
            for (const Call& c : calls) {
                SCOPED_TRACE(testing::Message() << blank.get_width() << "x" << blank.get_height() << " alpha "
                                                << blank.has_alpha() << " clipped " << clip.has_value() << " at "
                                                << c.hx << "," << c.hy << " ang " << c.ang);
                // Both pictures start as copies of the same blank, which stays unpainted for the
                // next call.
                Surface got = blank.copy(blank.get_rect()), want = blank.copy(blank.get_rect());
                got.set_clip(clip);
                want.set_clip(clip);
                draw_beam(got, c.hx, c.hy, c.ang);
                // BEAM_CY is subtracted before the position becomes whole pixels, so truncation
                // acts on the layer's top edge and not on the lamp's row. The direct painter has
                // to round in that same order.
                want.blit(beam_layer(c.ang), c.hx, c.hy - BEAM_CY);
                ASSERT_TRUE(same_pixels(got, want));
            }
}

TEST_F(Painters, BeamTiltedPastTheLayerIsCutAtItsEdges) {
    // At 0.35 the lower edge of the far slices would pass 599 rows below the origin.
    Surface target = canvas(1400, 1400);
    draw_beam(target, 100, 200, 0.35);
    // The layer's last row is painted here, so the cone is really cut and does not just end
    // nearby. Row 1179 of the layer lands 599 rows below the lamp; one row further must be bare.
    EXPECT_NE(beam_layer(0.35).get_at(600, 1179).a, 0);
    EXPECT_NE(target.get_at(100 + 600, 200 + 599), BG);
    EXPECT_EQ(target.get_at(100 + 600, 200 + 600), BG);
}

// ---- rover ----

TEST_F(Painters, LevelRoverShapesLandWhereTheyShould) {
    Surface s = canvas();
    // The shapes are placed relative to (300, 560): the lamp's centre, for instance, is 76 to the
    // right and 44 up, at (376, 516).
    draw_rover(s, 300, 560, 0.0, 0, 0.0, STILL);
    struct Case {
        const char* what;
        int x, y;
        Color c;
    };
    for (Case c : {
             Case{"lamp centre", 376, 516, {255, 233, 163}},
             Case{"lamp edge", 381, 516, {255, 233, 163}},
             Case{"rear hub cap", 254, 542, {170, 180, 198}},
             Case{"front hub cap", 344, 542, {170, 180, 198}},
             Case{"shadow below the wheels", 300, 565, over({0, 0, 0}, 90, BG)},
             Case{"chassis", 300, 522, {196, 204, 219}},
             Case{"mast core", 241, 490, {168, 176, 194}},
             Case{"pennant", 248, 462, C_RED},
             Case{"rear suit", 284, 497, C_ORANGE},
             Case{"front suit", 314, 497, C_CYAN},
             Case{"rear head", 284, 481, {255, 207, 158}},
             Case{"nozzle", 222, 520, {206, 213, 227}},
             Case{"no flame", 200, 520, BG},
         }) {
        SCOPED_TRACE(c.what);
        // Zero tolerance holds for the blended shadow as well, so the painter's rounding must
        // agree with over().
        EXPECT_TRUE(near(s.get_at(c.x, c.y), c.c, 0));
    }
}

TEST_F(Painters, TiltTurnsTheBodyButNotTheWheelsOrShadow) {
    Surface level = canvas(), tilted = canvas();
    draw_rover(level, 300, 560, 0.0, 0, 0.0, STILL);
    draw_rover(tilted, 300, 560, 0.35, 0, 0.0, STILL);
    // The turn is about (300, 516), and a positive angle lowers the front. The lamp, 76 px ahead,
    // moves to 300 + 76 * cos 0.35 = 371.4 and 516 + 76 * sin 0.35 = 542.1.
    EXPECT_EQ(tilted.get_at(371, 542), (Color{255, 233, 163}));  // the lamp near (371.4, 542.1)
    // The mast leans forward from its top near (267.2, 433.8); 20 px down it passes (260.3, 452.6).
    const Color mast = tilted.get_at(260, 452);
    // Rounding of the slanted mast may put either its core or its lighter colour on this pixel, so
    // both are accepted.
    EXPECT_TRUE(mast == (Color{168, 176, 194}) || mast == (Color{223, 231, 245}));
    EXPECT_NE(tilted.get_at(241, 490), (Color{168, 176, 194}));
    // Points on the wheels and the shadow, which must be the same at both angles.
    for (auto [x, y] : {std::pair{254, 542}, {344, 556}, {300, 565}, {254, 528}})
        EXPECT_EQ(level.get_at(x, y), tilted.get_at(x, y)) << x << "," << y;
}

// Each switch removes its own shapes and nothing else: the pixels differ only inside its box.
TEST_F(Painters, RoverSwitchesOmitOnlyTheirOwnShapes) {
    struct Case {
        const char* what;
        RoverOpts on, off;
        Rect box;
    };
    // The flame case draws random numbers for its tail, so a fixed seed makes the run repeatable.
    rng::seed(11);
    for (const Case& c : {
             Case{"flag", {.flame_on = false, .beam_on = false}, {.flame_on = false, .flag = false, .beam_on = false},
                  {236, 447, 40, 62}},
             Case{"beam", {.flame_on = false}, {.flame_on = false, .beam_on = false}, {370, 0, W - 370, H}},
             Case{"flame", {.beam_on = false}, {.flame_on = false, .beam_on = false}, {160, 508, 56, 24}},
         }) {
        SCOPED_TRACE(c.what);
        Surface with = canvas(), without = canvas();
        draw_rover(with, 300, 560, 0.0, 0, 0.0, c.on);
        draw_rover(without, 300, 560, 0.0, 0, 0.0, c.off);
        // One differing pixel inside the box is enough, as shapes need not fill it. Outside, the
        // first difference ends the test.
        bool differs_inside = false;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool same = with.get_at(x, y) == without.get_at(x, y);
                if (c.box.collidepoint(x, y))
                    differs_inside |= !same;
                else
                    ASSERT_TRUE(same) << x << "," << y;
            }
        EXPECT_TRUE(differs_inside);
    }
}

TEST_F(Painters, RoverIgnoresFrameCounterAndCamera) {
    Surface a = canvas(), b = canvas();
    draw_rover(a, 300.4, 551.7, -0.2, 0, 0.0, {.flame_on = false, .spin = 0.7});
    // The position is on screen already: a camera of -812.5 must not shift the rover. The spin is
    // given in the options and is equal in both calls, so the frame counter must not turn the
    // wheels either.
    draw_rover(b, 300.4, 551.7, -0.2, 9999, -812.5, {.flame_on = false, .spin = 0.7});
    EXPECT_TRUE(same_pixels(a, b));
}

TEST_F(Painters, BeamIsBlendedOverTheLampOnlyWhenOn) {
    Surface off = canvas(), on = canvas();
    draw_rover(off, 300, 560, 0.0, 0, 0.0, STILL);
    draw_rover(on, 300, 560, 0.0, 0, 0.0, {.flame_on = false});
    const Color lamp{255, 233, 163};
    EXPECT_EQ(off.get_at(380, 516), lamp);
    // This pixel lies 4 px right of the lamp's centre, inside both the lamp and the first slice.
    // Expecting a blend over the lamp's colour fixes the order: blue rises from 163 to 168, while
    // a lamp painted last would leave 163.
    EXPECT_TRUE(near(on.get_at(380, 516), over({255, 238, 180}, 75, lamp)));
    EXPECT_EQ(off.get_at(600, 516), BG);
    EXPECT_NE(on.get_at(600, 516), BG);
}

TEST_F(Painters, FlameTakesTwoRandomNumbersOnlyWhenOn) {
    struct Case {
        bool flame_on;
        double thrust;
        uint64_t draws;
    };
    // Zero thrust still takes both numbers, so thrust does not shift the random sequence for
    // whatever draws from it next. Switching the flame off does.
    for (Case c : {Case{true, 1.0, 2}, Case{true, 0.0, 2}, Case{true, 2.3, 2}, Case{false, 1.0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.flame_on << " thrust " << c.thrust);
        Surface s = canvas();
        const uint64_t before = rng::draws();
        draw_rover(s, 300, 560, 0.1, 0, 0.0, {.flame_on = c.flame_on, .thrust = c.thrust});
        EXPECT_EQ(rng::draws() - before, c.draws);
    }
}

TEST_F(Painters, FlameLengthIsDrawnBeforeItsJitter) {
    const Color outer{48, 104, 214};
    // Length factor near 1 (a 48 px tail), then no jitter: the tip reaches x = 215 - 48.
    rng::script({0.999999, 0.5});
    Surface longest = canvas();
    draw_rover(longest, 300, 560, 0.0, 0, 0.0, {.beam_on = false});
    // This pixel also fixes the order of the two numbers. Were 0.5 used for the length, the tail
    // would be about 37 px, halfway between 26 and 48, and would end near x = 178, short of column
    // 175.
    EXPECT_EQ(longest.get_at(175, 520), outer);

    // Shortest tail (26 px): the outer flame stops short of x = 185.
    rng::script({0.0, 0.5});
    Surface shortest = canvas();
    draw_rover(shortest, 300, 560, 0.0, 0, 0.0, {.beam_on = false});
    // The tail starts at x = 215 and now ends near 189, so 194 is inside and 186 is past the tip.
    // The inner flame is about 15 px long and ends near 200, which leaves 207 within it.
    EXPECT_EQ(shortest.get_at(194, 520), outer);
    EXPECT_EQ(shortest.get_at(186, 520), BG);
    EXPECT_EQ(shortest.get_at(207, 520), (Color{128, 190, 255}));  // inner flame, 0.58 of the tail
}

TEST_F(Painters, FlameAngleTurnsTheFlameTowardTheGround) {
    // flame_ang 0.85 on a level rover: down and back, about 48.7 degrees below the horizontal.
    rng::script({0.999999, 0.5});
    Surface s = canvas();
    draw_rover(s, 300, 560, 0.0, 0, 0.0, {.beam_on = false, .flame_ang = 0.85});
    // This gives 36 px, while the inner flame ends at 0.58 * 48 = 28 px. The sampled point is then
    // (191, 547).
    const double tail = 48 * 0.75;  // past the inner flame, well inside the outer one
    const int tx = int(215 - std::cos(0.85) * tail), ty = int(520 + std::sin(0.85) * tail);
    EXPECT_EQ(s.get_at(tx, ty), (Color{48, 104, 214}));
    EXPECT_EQ(s.get_at(185, 520), BG);  // nothing straight back
}

// ---- obstacles and pickups ----

TEST_F(Painters, ObstaclesAreCulledJustBeyond300PixelsOffScreen) {
    // A burn adds its glow layer to the cache when it is drawn, visible even off the target.
    struct Case {
        double screen_x;
        bool drawn;
    };
    // Both limits are inclusive: -300 and W + 300 = 1580 are drawn, and half a pixel more is not.
    for (Case c : {Case{-300, true}, Case{-300.5, false}, Case{1580, true}, Case{1580.5, false}}) {
        SCOPED_TRACE(c.screen_x);
        // Emptied for each case, as the glow layer from an earlier burn would otherwise still be
        // counted.
        surface_cache_clear();
        Surface s = canvas();
        // The world position is built by adding the camera's 1000 back, so the painter has to
        // subtract the camera before it tests the limits.
        draw_obstacle(s, {.x = c.screen_x + 1000, .kind = "burn"}, 1000, 0, Surface(90, 90, Surface::layer));
        EXPECT_EQ(surface_cache_size(), c.drawn ? 1u : 0u);
    }
    // A target wider than the frame makes the obstacle at the limit visible, so its pixels can be
    // checked as well.
    Surface wide = canvas(1700, H);
    draw_obstacle(wide, {.x = 1580, .kind = "wall"}, 0, 0, Surface());
    EXPECT_EQ(wide.get_at(1580, GY - 100), (Color{74, 82, 100}));
}

TEST_F(Painters, UnknownKindsDrawNothing) {
    Surface glow(90, 90, Surface::layer);
    // An opaque glow, so a pickup's halo painted for an unknown kind would show at once.
    glow.fill({0, 0, 255, 255});
    const Surface blank = canvas();
    // Near misses on purpose: a capital letter, a trailing space and a longer word must not match
    // a known kind.
    for (const char* kind : {"", "Rock", "boulder", "crater ", "pickup", "burnt"}) {
        SCOPED_TRACE(kind);
        Surface s = canvas();
        draw_obstacle(s, {.x = 640, .kind = kind, .y0 = 400, .w = 80, .h = 40}, 0, 5, glow);
        EXPECT_TRUE(same_pixels(s, blank));
    }
    EXPECT_EQ(surface_cache_size(), 0u);
}

TEST_F(Painters, EachKindPaintsItsOwnShapes) {
    Surface glow(90, 90, Surface::layer);
    struct Case {
        const char* kind;
        int x, y;
        Color c;
    };
    for (Case c : {
             Case{"crater", 640, GY - 20, {12, 15, 22}},
             Case{"crater", 640, GY + 7, {20, 24, 34}},
             Case{"crater", 640 - 61, GY, {74, 84, 104}},
             Case{"rock", 640, GY - 10, C_ROCK},
             Case{"rock", 640 + 5, GY - 42, BG},
             Case{"bigrock", 650, GY - 150, {77, 85, 103}},
             Case{"bigrock", 650, GY - 214, BG},
             Case{"burn", 640, GY - 10, {255, 209, 102}},
             Case{"burn", 640 + 40, GY - 10, {255, 106, 61}},
             Case{"wall", 640, GY - 130, {74, 82, 100}},
             Case{"wall", 640 - 39, GY - 130, {120, 130, 152}},
             Case{"wall", 640, GY - 112, {58, 64, 80}},
             Case{"wall", 640, GY - 150, {58, 64, 80}},  // the top seam over the outline
             Case{"gap", 640, GY, {10, 13, 20}},
             Case{"gap", 640 - 88, GY, {110, 120, 142}},
             Case{"bottle", 640, 400 + 8, C_CYAN},
             Case{"bottle", 640, 400, {14, 116, 144}},
             Case{"bottle", 640, 400 - 20, {232, 236, 242}},
             Case{"kit", 640 - 15, 400 + 8, {255, 176, 92}},
             Case{"kit", 640, 400 + 5, {255, 255, 255}},
             Case{"kit", 640 + 5, 400, {255, 255, 255}},
             Case{"kit", 640, 400 - 17, {60, 40, 20}},
         }) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x << "," << c.y);
        Surface s = canvas();
        // The position 940 less the camera's 300 puts each shape at column 640. At frame 0 the
        // pickups do not bob, so they sit exactly at y0, and the empty glow leaves their
        // surroundings alone.
        draw_obstacle(s, {.x = 940, .kind = c.kind, .y0 = 400}, 300, 0, glow);
        EXPECT_EQ(s.get_at(c.x, c.y), c.c);
    }
}

TEST_F(Painters, BurnGlowIsANineFrameSawtooth) {
    struct Case {
        int t, r;
    };
    const Color glow_px = over({255, 106, 61}, 110, BG);
    // The radius is 46 plus the remainder of t / 9. Frame 8 gives 54, frame 9 falls back to 46,
    // and frame 1000 gives 47 because 1000 = 111 * 9 + 1.
    for (Case c : {Case{0, 46}, Case{4, 50}, Case{8, 54}, Case{9, 46}, Case{17, 54}, Case{1000, 47}}) {
        SCOPED_TRACE(c.t);
        Surface s = canvas();
        draw_obstacle(s, {.x = 640, .kind = "burn"}, 0, c.t, Surface());
        // The translucent disc reaches r + 10 above the ground line; the ellipse starts at 0.8 r.
        EXPECT_TRUE(near(s.get_at(640, GY - c.r - 9), glow_px));
        EXPECT_EQ(s.get_at(640, GY - c.r - 11), BG);
        // The solid ellipse is bracketed by one pixel on each side. For r = 46, int(36.8) is 36,
        // so the pixel 35 above the ground line is solid and the one 37 above shows the disc
        // alone.
        EXPECT_EQ(s.get_at(640, GY - int(0.8 * c.r) + 1), (Color{255, 106, 61}));
        EXPECT_TRUE(near(s.get_at(640, GY - int(0.8 * c.r) - 1), glow_px));
    }
    EXPECT_EQ(surface_cache_size(), 4u);  // one layer each for r 46, 47, 50 and 54
}

TEST_F(Painters, PickupGlowBreathesOnACopy) {
    Surface glow(90, 90, Surface::layer);
    glow.fill({0, 0, 255, 255});
    struct Case {
        int t;
        double by;
        int alpha;
    };
    // The bob is 8 * sin(0.09 t) and the alpha 90 + 120 * (0.55 + 0.45 * sin(0.13 t)), cut to a
    // whole number. Frame 0 gives 400 and 156; frame 20 gives about 407.8 and 183.
    for (Case c : {Case{0, 400.0, 156}, Case{20, 400 + 8 * std::sin(1.8), int(90 + 120 * (0.55 + 0.45 * std::sin(2.6)))}}) {
        SCOPED_TRACE(c.t);
        Surface s = canvas();
        draw_obstacle(s, {.x = 640, .kind = "bottle", .y0 = 400}, 0, c.t, glow);
        // 40 px to the left is clear of the bottle but still inside the 90 px glow, so the halo's
        // alpha can be read alone.
        EXPECT_TRUE(near(s.get_at(640 - 40, int(c.by)), over({0, 0, 255}, c.alpha, BG)));
        EXPECT_EQ(s.get_at(640, int(c.by) + 8), C_CYAN);
        // The caller's glow is shared between pickups, so the breathing alpha must not be left on
        // it.
        EXPECT_FALSE(glow.get_alpha().has_value());
    }
}

TEST_F(Painters, KitTruncatesItsBoxButNotItsGlow) {
    Surface glow(90, 90, Surface::layer);
    glow.fill({0, 0, 255, 255});
    Surface s = canvas();
    draw_obstacle(s, {.x = 100.7, .kind = "kit", .y0 = 400}, 0, 0, glow);
    const Color halo = over({0, 0, 255}, 156, BG);
    EXPECT_TRUE(near(s.get_at(55, 430), halo));  // the glow starts at 55.7
    EXPECT_EQ(s.get_at(54, 430), BG);
    // int(100.7) is 100, and the box spans 20 px to each side: columns 80 to 119 are box, and 79
    // and 120 show the halo again.
    EXPECT_EQ(s.get_at(80, 400), (Color{255, 214, 150}));  // the box runs from 80 to 120
    EXPECT_EQ(s.get_at(119, 400), (Color{255, 214, 150}));
    EXPECT_TRUE(near(s.get_at(79, 400), halo));
    EXPECT_TRUE(near(s.get_at(120, 400), halo));
}

// ---- cached layers ----

// A layer already cached under a painter's key is used as it stands: nothing repaints it.
TEST_F(Painters, PaintersReuseTheLayersUnderTheirKeys) {
    const Color mark{255, 0, 255};
    // Plants a layer of one flat colour under a key before any painter asks for it. The key must
    // match the painter's in name and number, or the painter would make a layer of its own and the
    // final count would rise.
    auto seed = [&](const CacheKey& key, int w, int h) {
        cached_surface(key, w, h, [&](Surface& l) { l.fill(mark); });
    };
    seed(cache_key("rover_shadow"), 150, 26);
    // At frame 0 the burn's radius is 46, which is the number in its key. The side of 112 is twice
    // the radius plus 10.
    seed(cache_key("burn_pulse", 46), 112, 112);
    seed(cache_key("star_glow", 44), 44, 44);
    seed(cache_key("alien_glow"), 220, 120);
    seed(cache_key("alien_beam"), 90, 90);
    const std::size_t seeded = surface_cache_size();

    Surface s = canvas();
    draw_rover(s, 300, 560, 0.0, 0, 0.0, STILL);
    // The probes sit near the layers' corners, which the sprites painted on top do not cover, so
    // the planted colour is still readable after the whole sprite is drawn.
    EXPECT_EQ(s.get_at(227, 549), mark);  // shadow layer's corner
    draw_obstacle(s, {.x = 640, .kind = "burn"}, 0, 0, Surface());
    EXPECT_EQ(s.get_at(585, 505), mark);
    draw_star(s, 900, 100, 11, true, 0);
    EXPECT_EQ(s.get_at(879, 79), mark);
    draw_alien_ship(s, 980, GY - 230, 0.0, 0);
    EXPECT_EQ(s.get_at(980 - 109, GY - 329), mark);
    EXPECT_EQ(s.get_at(980 - 44, GY - 230 + 100), mark);
    EXPECT_EQ(surface_cache_size(), seeded);
}

TEST_F(Painters, RepeatedCallsAddNoLayers) {
    Surface s = canvas();
    Surface glow(90, 90, Surface::layer);
    // The two filled stars of radius 11 differ in place and frame and still share one glow; the
    // empty star adds none. The second round runs on a full cache and must add nothing.
    auto paint_all = [&] {
        draw_rover(s, 300, 560, 0.2, 0, 0.0, STILL);
        draw_obstacle(s, {.x = 640, .kind = "burn"}, 0, 3, glow);
        draw_star(s, 100, 100, 11, true, 0);
        draw_star(s, 140, 100, 11, true, 7);
        draw_star(s, 200, 100, 11, false, 0);
        draw_alien_ship(s, 980, GY - 30, 2.5, 0);
    };
    paint_all();
    const std::size_t after_first = surface_cache_size();
    EXPECT_EQ(after_first, 5u);  // shadow, one burn size, one star size, saucer glow and beam
    paint_all();
    EXPECT_EQ(surface_cache_size(), after_first);
    // A new radius needs a glow of another size, so exactly one layer is added.
    draw_star(s, 640, 360, 34, true, 0);
    EXPECT_EQ(surface_cache_size(), after_first + 1);
}

// ---- meteor sprites ----

TEST_F(Painters, MeteorCentreIsTruncatedTowardZero) {
    struct Case {
        double x, y;
        int px, py;
    };
    // The negative cases tell truncation from flooring: -0.5 must become 0, where flooring would
    // give -1.
    for (Case c : {Case{100.7, 200.2, 100, 200}, Case{-0.5, 300.9, 0, 300}, Case{640.999, -0.5, 640, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Surface real = canvas(), whole = canvas();
        draw_meteor_obj(real, c.x, c.y);
        draw_meteor_obj(whole, c.px, c.py);
        EXPECT_TRUE(same_pixels(real, whole));
    }
}

TEST_F(Painters, MeteorHighlightAndTrailDotsFollowTheRadius) {
    Surface s = canvas();
    draw_meteor_obj(s, 100.7, 200.2);
    EXPECT_EQ(s.get_at(100, 210), (Color{255, 180, 84}));
    EXPECT_EQ(s.get_at(100, 214), (Color{255, 122, 60}));   // rim, inside the radius
    EXPECT_EQ(s.get_at(97 + 4, 197), (Color{255, 226, 150})); // highlight radius 5
    EXPECT_EQ(s.get_at(97 + 6, 197), (Color{255, 180, 84}));
    // The trail dots are placed by the radius plus 16 and plus 30. For the default of 15 that is
    // 31 and 45 px above the centre, rows 169 and 155, with a bare gap at row 162.
    EXPECT_EQ(s.get_at(100, 169), (Color{255, 122, 60}));
    EXPECT_EQ(s.get_at(100, 155), (Color{255, 180, 84}));
    EXPECT_EQ(s.get_at(100, 162), BG);

    Surface small = canvas();
    draw_meteor_obj(small, 300, 300, 4);
    EXPECT_EQ(small.get_at(297, 297), (Color{255, 226, 150}));  // the highlight keeps radius 2
    // With radius 4 the same sums give 20 and 34 px above the centre.
    EXPECT_EQ(small.get_at(300, 280), (Color{255, 122, 60}));
    EXPECT_EQ(small.get_at(300, 266), (Color{255, 180, 84}));
}

TEST_F(Painters, FakeMeteorStreakTrailsItsVelocity) {
    Surface s = canvas();
    draw_fake_meteor(s, 500, 300, 0, 3);
    // The velocity points straight down, so the streak runs upward: 17 px above the centre is on
    // it and 21 px above is past its end. Nothing is drawn ahead, at row 313.
    EXPECT_EQ(s.get_at(500, 283), (Color{75, 47, 158}));
    EXPECT_EQ(s.get_at(500, 279), BG);
    EXPECT_EQ(s.get_at(505, 300), C_PURPLE);
    EXPECT_EQ(s.get_at(500, 300), (Color{255, 255, 255}));
    EXPECT_EQ(s.get_at(510, 300), (Color{230, 215, 255}));
    EXPECT_EQ(s.get_at(500, 313), BG);

    Surface still = canvas();
    draw_fake_meteor(still, 500, 300, 0, 0);
    EXPECT_EQ(still.get_at(500, 283), BG);
    EXPECT_EQ(still.get_at(500, 295), C_PURPLE);  // no streak shows above the diamond
}

// ---- stamp star, hint line, Earth ----

TEST_F(Painters, StarPointsUpward) {
    for (bool filled : {true, false}) {
        SCOPED_TRACE(filled);
        Surface s = canvas();
        draw_star(s, 200, 200, 40, filled, 0);
        const Color body = filled ? C_GOLD : Color{32, 36, 46};
        EXPECT_EQ(s.get_at(200, 200), body);
        EXPECT_EQ(s.get_at(200, 175), body);  // in the top tip
        // An upside-down star would fail here and at row 175. Its tip would cover the point 30 px
        // below, and the point 25 px above would lie beyond the inner corner at 18.
        EXPECT_NE(s.get_at(200, 230), body);  // below the centre lies an inner corner at 18
        EXPECT_EQ(s.get_at(200, 210), body);
    }
}

TEST_F(Painters, FilledStarGlowsAndEmptyStarDoesNot) {
    Surface filled = canvas(), empty = canvas();
    draw_star(filled, 492, 50, 11, true, 0);
    EXPECT_EQ(surface_cache_size(), 1u);
    draw_star(empty, 492, 50, 11, false, 0);
    EXPECT_EQ(surface_cache_size(), 1u);
    // The 44 x 44 glow at (470, 28) holds a disc of radius 17.
    const Color glow = over(C_GOLD, 60, BG);
    // 16 px from the centre is outside the star itself, whose radius is 11, but inside the glow's
    // 17; at 18 px the background is back.
    EXPECT_TRUE(near(filled.get_at(492 + 16, 50), glow));
    EXPECT_EQ(filled.get_at(492 + 18, 50), BG);
    EXPECT_EQ(empty.get_at(492 + 16, 50), BG);
    EXPECT_EQ(filled.get_at(492, 39), (Color{184, 134, 11}));  // the top tip's outline
    EXPECT_EQ(empty.get_at(492, 39), (Color{70, 78, 96}));
    EXPECT_EQ(filled.get_at(492, 50), C_GOLD);
    Surface later = canvas();
    // A much later frame must give the same picture, as the glow does not pulse.
    draw_star(later, 492, 50, 11, true, 12345);
    EXPECT_TRUE(same_pixels(filled, later));
}

TEST_F(Painters, HintLineIsCentredAboveTheBottomEdge) {
    Surface s = canvas();
    const std::string text = "按 Esc 返回菜单";
    draw_top_hint(s, text);
    const int w = font(18).render(text, C_DIM).get_width();
    const int left = W / 2 - w / 2;
    // The bounds start inverted. If no pixel was painted, max_x stays at -1 and the assertion
    // stops the test before the other comparisons.
    int min_x = W, max_x = -1, min_y = H;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (s.get_at(x, y) != BG) {
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
            }
    ASSERT_GE(max_x, 0);
    EXPECT_GE(min_x, left);
    EXPECT_LT(max_x, left + w);
    // The first glyph may leave a few empty columns at its left, so up to 4 px are allowed between
    // the text's box and its first pixel.
    EXPECT_LE(min_x - left, 4);
    EXPECT_GE(min_y, H - 30);
}

TEST_F(Painters, EarthSitsAtTheUpperRightAndFollowsTheShake) {
    const Color halo{170, 150, 110};
    Surface s = canvas();
    paint_earth(s, 0, 0);
    // The halo, at alpha 22, lies over the finished picture, so every expected colour is the
    // shape's own one blended with it. Where nothing else was painted, as at 62 px to the right,
    // it is blended with the background.
    EXPECT_TRUE(near(s.get_at(1102, 262), over(halo, 22, {86, 80, 68})));
    EXPECT_TRUE(near(s.get_at(1102 - 22, 262 + 16), over(halo, 22, {132, 112, 82})));
    EXPECT_TRUE(near(s.get_at(1102 + 65, 262), over(halo, 22, {150, 146, 136})));
    EXPECT_TRUE(near(s.get_at(1102 + 62, 262), over(halo, 22, BG)));
    EXPECT_TRUE(near(s.get_at(1102, 262 - 75), over(halo, 22, BG)));
    // The halo's radius is bracketed: 75 px above the centre is tinted and 77 px is not.
    EXPECT_EQ(s.get_at(1102, 262 - 77), BG);
    EXPECT_EQ(s.get_at(1024, 184), BG);  // the halo layer's corner lies outside its disc

    Surface shaken = canvas();
    paint_earth(shaken, 5, -3);
    // The window holds the whole halo, so planet and halo must both move by the same offset. A
    // part that ignored the shake would differ somewhere in it.
    for (int y = 150; y < 350; ++y)
        for (int x = 1000; x < 1200; ++x)
            ASSERT_EQ(shaken.get_at(x + 5, y - 3), s.get_at(x, y)) << x << "," << y;
}

// ---- alien saucer ----

TEST_F(Painters, SaucerBobsButItsGlowStays) {
    const double x = 640, y = 400;
    Surface still = canvas(), bobbing = canvas();
    draw_alien_ship(still, x, y, 0.0, 0);
    // The second saucer is moved down by 10 and drawn at another frame, so its body and eyes are
    // looked for 10 rows lower than in the still picture.
    draw_alien_ship(bobbing, x, y, 10.0, 77);
    const Color body{63, 74, 92}, eye{11, 26, 16};
    EXPECT_EQ(still.get_at(640, 405), body);
    EXPECT_EQ(still.get_at(640 - 76, 400), (Color{42, 51, 66}));
    EXPECT_EQ(still.get_at(634, 350), eye);
    EXPECT_EQ(still.get_at(646, 350), eye);
    EXPECT_EQ(still.get_at(640 - 17, 326), C_GOLD);
    EXPECT_EQ(still.get_at(640, 400 - 73), (Color{90, 209, 200}));  // the dome's top
    EXPECT_EQ(bobbing.get_at(640, 415), body);
    EXPECT_EQ(bobbing.get_at(634, 360), eye);
    // Glow alone at the layer's left end; the beam ends 102 px below the anchor.
    EXPECT_EQ(still.get_at(640 - 105, 360), bobbing.get_at(640 - 105, 360));
    EXPECT_TRUE(near(still.get_at(640 - 105, 360), over({90, 220, 200}, 40, BG)));
    EXPECT_TRUE(near(still.get_at(640, 500), over({120, 255, 230}, 26, BG)));
    EXPECT_EQ(still.get_at(640, 503), BG);
    // Row 510 is past the end of the still saucer's beam, so colour here means that the beam moves
    // with the body although the glow does not.
    EXPECT_TRUE(near(bobbing.get_at(640, 510), over({120, 255, 230}, 26, BG)));
}

}  // namespace
