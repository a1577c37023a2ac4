// Primitives: a table of shapes drawn over a translucent background. Every pixel must end up either
// exactly the shape's colour (alpha included, nothing blended) or exactly the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "support/png.hpp"

namespace {

// Both colours are translucent and differ in every channel, so blending the ink over the
// background, or forcing its alpha to 255, would give a third colour that the pixel checks reject.
constexpr Color BACK{10, 20, 30, 40};
constexpr Color INK{200, 100, 50, 77};
constexpr int SIZE = 40;

struct Pt {
    int x, y;
};
// Corner pixels, not a position and size like the rectangles passed to the draw calls: rect {5, 6,
// 10, 7} becomes box {5, 6, 14, 12}.
struct Box {
    int x0, y0, x1, y1;  // inclusive; x1 < x0 for "nothing drawn"
};
// bounds_of returns exactly these four numbers for a surface without ink. The comparison looks at
// each field, so another inverted box would not count as equal.
constexpr Box NOTHING{0, 0, -1, -1};
constexpr Box EVERYTHING{0, 0, SIZE - 1, SIZE - 1};

struct ShapeCase {
    const char* name;
    std::function<void(Surface&)> paint;
    Box bounds;                                 // of the covered pixels
    std::vector<Pt> covered, clear;             // pixels that must / must not be covered
    // Left empty, the function object tests false and the per-pixel comparison is skipped; such a
    // row then relies on its bounds and sampled pixels.
    std::function<bool(int, int)> exact = {};   // the whole covered set, where it is plain
};

bool in(int v, int lo, int hi) { return lo <= v && v <= hi; }

// The paint functions outlive this call, so those that need the special values copy them by
// capture; a reference to these locals would dangle once the table is returned.
std::vector<ShapeCase> shape_cases() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rectangles stop short of x + w, while polygons and lines include their end points: a square
    // with corners 5 and 25 covers 21 columns. Outlines of rectangles, circles, ellipses and arcs
    // grow inward: width 2 on {5, 5, 20, 10} leaves the hole 7 to 22 by 7 to 12. A line of even
    // width has its extra pixel on the lower-coordinate side, so width 4 at x = 20 covers 18 to
    // 21. Circle centres and radii are cut to whole numbers: radius 3.9 at 20.9 reaches from 17 to
    // 23.
    return {
        {"rect_fill", [](Surface& s) { draw::rect(s, INK, {5, 6, 10, 7}); }, {5, 6, 14, 12}, {}, {},
         [](int x, int y) { return in(x, 5, 14) && in(y, 6, 12); }},
        {"rect_outline_2", [](Surface& s) { draw::rect(s, INK, {5, 5, 20, 10}, 2); }, {5, 5, 24, 14}, {}, {},
         [](int x, int y) { return in(x, 5, 24) && in(y, 5, 14) && !(in(x, 7, 22) && in(y, 7, 12)); }},
        {"rect_outline_wider_than_half_fills", [](Surface& s) { draw::rect(s, INK, {5, 5, 20, 10}, 5); },
         {5, 5, 24, 14}, {}, {}, [](int x, int y) { return in(x, 5, 24) && in(y, 5, 14); }},
        {"rect_rounded", [](Surface& s) { draw::rect(s, INK, {5, 5, 30, 20}, 0, 6); }, {5, 5, 34, 24},
         {{11, 5}, {28, 5}, {5, 11}, {34, 18}, {20, 15}, {7, 7}}, {{5, 5}, {34, 5}, {5, 24}, {34, 24}, {6, 5}}},
        {"rect_rounded_outline", [](Surface& s) { draw::rect(s, INK, {5, 5, 30, 20}, 2, 6); }, {5, 5, 34, 24},
         {{5, 15}, {6, 15}, {33, 15}, {34, 15}, {20, 5}, {20, 6}, {20, 23}, {20, 24}},
         {{7, 15}, {32, 15}, {20, 7}, {20, 22}, {20, 15}, {5, 5}, {8, 8}}},
        {"rect_radius_beyond_half_is_a_pill", [](Surface& s) { draw::rect(s, INK, {5, 5, 30, 10}, 0, 100); },
         {5, 5, 34, 14}, {{20, 5}, {20, 14}, {5, 9}, {34, 10}}, {{5, 5}, {5, 14}, {34, 5}, {34, 14}, {6, 5}}},
        {"rect_square_with_huge_radius_is_a_disc", [](Surface& s) { draw::rect(s, INK, {10, 10, 20, 20}, 0, 1 << 30); },
         {10, 10, 29, 29}, {{19, 10}, {10, 20}, {20, 29}, {29, 19}}, {{10, 10}, {29, 29}, {12, 12}}},
        {"rect_partly_outside", [](Surface& s) { draw::rect(s, INK, {-10, 30, 25, 50}, 3); }, {0, 30, 14, 39},
         {}, {}, [](int x, int y) { return in(x, 0, 14) && y >= 30 && (x >= 12 || y <= 32); }},
        {"rect_huge_fill", [](Surface& s) { draw::rect(s, INK, {-(1 << 30), -(1 << 30), 2000000000, 2000000000}); },
         EVERYTHING, {}, {}},
        {"rect_empty_or_negative", [](Surface& s) { draw::rect(s, INK, {5, 5, 0, 9}); draw::rect(s, INK, {5, 5, -4, -4}); },
         NOTHING, {}, {}},
        {"circle_fill", [](Surface& s) { draw::circle(s, INK, {20, 20}, 8); }, {12, 12, 28, 28},
         {{20, 20}, {12, 20}, {28, 20}, {20, 12}, {20, 28}, {25, 25}}, {{13, 13}, {27, 27}, {11, 20}}},
        {"circle_ring_lies_inside", [](Surface& s) { draw::circle(s, INK, {20, 20}, 10, 3); }, {10, 10, 30, 30},
         {{10, 20}, {11, 20}, {12, 20}, {30, 20}, {28, 20}, {20, 10}, {20, 12}, {20, 30}},
         {{13, 20}, {27, 20}, {20, 13}, {20, 27}, {20, 20}}},
        {"circle_ring_as_wide_as_radius_fills", [](Surface& s) { draw::circle(s, INK, {20, 20}, 4, 9); },
         {16, 16, 24, 24}, {{20, 20}, {16, 20}}, {}},
        {"circle_real_centre_truncates", [](Surface& s) { draw::circle(s, INK, {20.9, 20.9}, 3.9); },
         {17, 17, 23, 23}, {{20, 20}}, {}},
        {"circle_below_one_pixel", [](Surface& s) { draw::circle(s, INK, {20, 20}, 0.9); }, NOTHING, {}, {}},
        {"circle_huge_covers_all", [](Surface& s) { draw::circle(s, INK, {20, 20}, 1e12); }, EVERYTHING, {}, {}},
        {"circle_huge_ring_passes_by", [](Surface& s) { draw::circle(s, INK, {20, 20}, 1e9, 5); }, NOTHING, {}, {}},
        {"circle_wholly_outside", [](Surface& s) { draw::circle(s, INK, {-50, 20}, 30); }, NOTHING, {}, {}},
        {"circle_nan", [nan](Surface& s) { draw::circle(s, INK, {nan, nan}, nan); }, NOTHING, {}, {}},
        {"ellipse_fits_its_rect", [](Surface& s) { draw::ellipse(s, INK, {4, 6, 30, 20}); }, {4, 6, 33, 25},
         {{19, 16}, {4, 16}, {33, 15}, {19, 6}, {18, 25}}, {{4, 6}, {33, 25}, {4, 25}, {33, 6}}},
        {"ellipse_outline_lies_inside", [](Surface& s) { draw::ellipse(s, INK, {4, 6, 30, 20}, 4); }, {4, 6, 33, 25},
         {{4, 16}, {7, 16}, {30, 16}, {33, 16}, {19, 6}, {19, 9}, {19, 22}, {19, 25}},
         {{8, 16}, {29, 16}, {19, 10}, {19, 21}, {19, 16}}},
        {"ellipse_one_pixel", [](Surface& s) { draw::ellipse(s, INK, {7, 9, 1, 1}); }, {7, 9, 7, 9}, {}, {}},
        {"ellipse_huge", [](Surface& s) { draw::ellipse(s, INK, {-(1 << 30), 0, 1 << 30, 1 << 30}, 3); }, NOTHING, {}, {}},
        {"polygon_triangle", [](Surface& s) { Vec2 p[] = {{5, 5}, {30, 5}, {5, 30}}; draw::polygon(s, INK, p); },
         {5, 5, 30, 30}, {{5, 5}, {30, 5}, {5, 30}, {10, 10}, {17, 17}}, {{19, 19}, {30, 30}, {31, 5}}},
        {"polygon_outline", [](Surface& s) { Vec2 p[] = {{5, 5}, {25, 5}, {25, 25}, {5, 25}}; draw::polygon(s, INK, p, 1); },
         {5, 5, 25, 25}, {}, {},
         [](int x, int y) { return in(x, 5, 25) && in(y, 5, 25) && (x == 5 || x == 25 || y == 5 || y == 25); }},
        {"polygon_square_fill", [](Surface& s) { Vec2 p[] = {{5, 5}, {25, 5}, {25, 25}, {5, 25}}; draw::polygon(s, INK, p); },
         {5, 5, 25, 25}, {}, {}, [](int x, int y) { return in(x, 5, 25) && in(y, 5, 25); }},
        {"polygon_far_outside_points", [](Surface& s) { Vec2 p[] = {{-1e12, -1e12}, {1e12, -1e12}, {0, 1e12}}; draw::polygon(s, INK, p); },
         EVERYTHING, {}, {}},
        {"polygon_too_few_points", [](Surface& s) { Vec2 p[] = {{5, 5}, {25, 5}}; draw::polygon(s, INK, p); }, NOTHING, {}, {}},
        {"line_thin_horizontal", [](Surface& s) { draw::line(s, INK, {3, 10}, {30, 10}); }, {3, 10, 30, 10}, {}, {},
         [](int x, int y) { return y == 10 && in(x, 3, 30); }},
        {"line_thin_diagonal", [](Surface& s) { draw::line(s, INK, {39, 39}, {0, 0}); }, EVERYTHING, {}, {},
         [](int x, int y) { return x == y; }},
        {"line_wide_horizontal", [](Surface& s) { draw::line(s, INK, {3, 10}, {30, 10}, 3); }, {3, 9, 30, 11}, {}, {},
         [](int x, int y) { return in(y, 9, 11) && in(x, 3, 30); }},
        {"line_wide_vertical_even", [](Surface& s) { draw::line(s, INK, {20, 2}, {20, 30}, 4); }, {18, 2, 21, 30}, {}, {},
         [](int x, int y) { return in(x, 18, 21) && in(y, 2, 30); }},
        {"line_wide_of_no_length_is_a_dot", [](Surface& s) { draw::line(s, INK, {20, 20}, {20, 20}, 5); }, {18, 18, 22, 22},
         {{20, 20}, {18, 20}, {20, 22}}, {{18, 18}, {22, 22}}},
        {"line_width_zero", [](Surface& s) { draw::line(s, INK, {3, 10}, {30, 10}, 0); }, NOTHING, {}, {}},
        {"line_across_far_away", [](Surface& s) { draw::line(s, INK, {-1e9, -1e9}, {1e9, 1e9}); }, EVERYTHING, {}, {},
         [](int x, int y) { return x == y; }},
        {"line_wide_far_away", [](Surface& s) { draw::line(s, INK, {-1e9, 20}, {1e9, 20}, 5); }, {0, 18, 39, 22}, {}, {},
         [](int, int y) { return in(y, 18, 22); }},
        {"line_infinite", [inf](Surface& s) { draw::line(s, INK, {-inf, 3}, {inf, 3}, 2); }, {0, 2, 39, 3}, {}, {}},
        {"lines_open", [](Surface& s) { Vec2 p[] = {{2, 2}, {20, 2}, {20, 20}}; draw::lines(s, INK, false, p); },
         {2, 2, 20, 20}, {}, {}, [](int x, int y) { return (y == 2 && in(x, 2, 20)) || (x == 20 && in(y, 2, 20)); }},
        {"lines_closed", [](Surface& s) { Vec2 p[] = {{2, 2}, {20, 2}, {20, 20}}; draw::lines(s, INK, true, p); },
         {2, 2, 20, 20}, {{11, 11}, {2, 2}}, {{10, 11}, {12, 11}}},
        {"lines_wide_joint_is_filled", [](Surface& s) { Vec2 p[] = {{5, 20}, {20, 5}, {35, 20}}; draw::lines(s, INK, false, p, 6); },
         {3, 2, 37, 22}, {{20, 5}, {20, 3}, {20, 2}}, {{20, 12}, {20, 1}}},
        {"arc_upper_half", [](Surface& s) { draw::arc(s, INK, {5, 5, 30, 30}, 0, PI, 2); }, {5, 5, 34, 19},
         {{20, 5}, {20, 6}, {5, 19}, {34, 19}}, {{20, 7}, {20, 34}, {5, 20}}},
        {"arc_lower_half", [](Surface& s) { draw::arc(s, INK, {5, 5, 30, 30}, PI, TAU, 2); }, {5, 20, 34, 34},
         {{20, 34}, {19, 33}, {5, 20}}, {{20, 5}, {20, 32}}},
        {"arc_through_zero_when_stop_is_smaller", [](Surface& s) { draw::arc(s, INK, {5, 5, 30, 30}, 1.5 * PI, 0.5 * PI, 1); },
         {20, 5, 34, 34}, {{34, 20}, {20, 5}, {20, 34}}, {{5, 20}}},
        {"arc_width_grows_inward", [](Surface& s) { draw::arc(s, INK, {5, 5, 30, 30}, 0, TAU, 3); }, {5, 5, 34, 34},
         {{20, 5}, {20, 7}, {5, 20}, {7, 20}}, {{20, 8}, {8, 20}, {20, 20}}},
        {"arc_nan_angle", [nan](Surface& s) { draw::arc(s, INK, {5, 5, 30, 30}, nan, 1, 1); }, NOTHING, {}, {}},
    };
}

Box bounds_of(const Surface& s) {
    // Starts inside out, so the first ink pixel replaces all four sides: a lone pixel at (7, 9)
    // gives min(40, 7) = 7 and max(-1, 7) = 7, hence {7, 9, 7, 9}.
    Box b{SIZE, SIZE, -1, -1};
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (s.get_at(x, y) == INK) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b.x1 < 0 ? NOTHING : b;
}

// Each case gets its own surface and is checked for its two colours, the exact set where given,
// the bounds, then the samples; after that it is copied, enlarged, to a shared sheet. An ASSERT
// failure leaves the test at once, so later cases do not run and no sheet is saved, whereas an
// EXPECT failure lets both go on.
TEST(Primitives, TableOfShapes) {
    auto cases = shape_cases();
    // A cell is 42 units of 3 pixels, the two spare units being the gap between shapes. Adding 7
    // before the whole-number division rounds the row count up: 9 cases give 16 / 8 = 2 rows, 252
    // pixels high.
    Surface sheet(8 * (SIZE + 2) * 3, int(cases.size() + 7) / 8 * (SIZE + 2) * 3, Surface::opaque);
    sheet.fill({0, 0, 0});
    int column = 0;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(SIZE, SIZE, Surface::layer);
        s.fill(BACK);
        c.paint(s);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                Color p = s.get_at(x, y);
                ASSERT_TRUE(p == INK || p == BACK) << x << "," << y;
                if (c.exact) {
                    ASSERT_EQ(p == INK, c.exact(x, y)) << x << "," << y;
                }
            }
        Box b = bounds_of(s);
        EXPECT_EQ(std::vector<int>({b.x0, b.y0, b.x1, b.y1}),
                  std::vector<int>({c.bounds.x0, c.bounds.y0, c.bounds.x1, c.bounds.y1}));
        for (Pt p : c.covered) EXPECT_EQ(s.get_at(p.x, p.y), INK) << "covers " << p.x << "," << p.y;
        for (Pt p : c.clear) EXPECT_EQ(s.get_at(p.x, p.y), BACK) << "leaves " << p.x << "," << p.y;
        // The gallery sheet: covered pixels bright, three times enlarged, eight shapes a row.
        int ox = (column % 8) * (SIZE + 2) * 3, oy = (column / 8) * (SIZE + 2) * 3;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                sheet.fill(s.get_at(x, y) == INK ? Color{255, 200, 80} : Color{30, 40, 60}, {ox + 3 * x, oy + 3 * y, 3, 3});
        ++column;
    }
    save_png(sheet, gallery_path("primitives.png"));
}

// One-pixel lines: one pixel per column of a flat line (|dx| >= |dy|), y = a.y + round((x - a.x) dy / dx)
// with halves rounded up, and the same with the axes swapped on a steep one. Worked out pixel by pixel
// here, in whole numbers, for segments of every slope, partly or wholly off the target.
TEST(Primitives, ThinLinesRoundAcrossTheirLongerAxis) {
    std::mt19937 gen(21);
    auto coord = [&](int spread) { return int(gen() % unsigned(2 * spread + 1)) - spread; };
    auto rounded = [](long long n, long long d) {  // round(n / d) for d > 0, halves up
        long long num = 2 * n + d, den = 2 * d;
        // Computes floor((2n + d) / 2d). C++ division cuts towards zero, so a negative quotient
        // with a remainder needs one taken off: -5/3 gives -7 / 6 = -1, corrected to -2, while
        // -3/2 gives -4 / 4 = -1 exactly, the half rounded up.
        return num / den - (num % den != 0 && num < 0);
    };
    constexpr int w = 37, h = 29;
    for (int i = 0; i < 3000; ++i) {
        // With spread 12 about the centre (18, 14) both ends stay on the 37 x 29 target; 60
        // usually puts at least one end off it, and 4000 nearly always.
        const int spread = i % 3 == 0 ? 12 : (i % 3 == 1 ? 60 : 4000);
        const int ax = w / 2 + coord(spread), ay = h / 2 + coord(spread);
        // Every seventh segment is made vertical and every eleventh horizontal; where both fall
        // together, as at i = 0 and 77, the ends coincide and the line is a single point.
        const int bx = i % 7 == 0 ? ax : w / 2 + coord(spread), by = i % 11 == 0 ? ay : h / 2 + coord(spread);
        SCOPED_TRACE(testing::Message() << ax << "," << ay << " to " << bx << "," << by);
        Surface s(w, h, Surface::layer);
        draw::line(s, INK, {double(ax), double(ay)}, {double(bx), double(by)});
        // Measured from the left end of a flat line, from the top end of a steep one.
        std::vector<bool> want(w * h, false);
        auto mark = [&](long long x, long long y) {
            if (x >= 0 && x < w && y >= 0 && y < h) want[std::size_t(y * w + x)] = true;
        };
        // Equal extents count as flat, and so does a segment of no length. The steep branch
        // therefore has ay != by and never divides by zero.
        if (std::abs(bx - ax) >= std::abs(by - ay)) {
            // Putting the left end first makes the loop run upwards and the divisor positive, as
            // rounded requires. The expected pixels are then the same whichever end was given
            // first.
            const auto [lx, ly, rx, ry] = ax <= bx ? std::array{ax, ay, bx, by} : std::array{bx, by, ax, ay};
            // lx == rx occurs here only for a single point, where the division would be by zero.
            // For (0, 0) to (2, 1) the middle column gives rounded(1, 2) = 4 / 4 = 1, so the half
            // goes to the larger y.
            for (long long x = lx; x <= rx; ++x) mark(x, lx == rx ? ly : ly + rounded((x - lx) * (ry - ly), rx - lx));
        } else {
            const auto [tx, ty, bx2, by2] = ay < by ? std::array{ax, ay, bx, by} : std::array{bx, by, ax, ay};
            for (long long y = ty; y <= by2; ++y) mark(tx + rounded((y - ty) * (bx2 - tx), by2 - ty), y);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(s.get_at(x, y) == INK, want[std::size_t(y * w + x)]) << x << "," << y;
    }
}

// Filled polygons that go once round a convex shape take a shorter way to their pixels than the
// general fill; written or row by row, clipped anywhere, convex or not, they must cover the same.
TEST(Primitives, ConvexFillsCoverWhatTheGeneralFillCovers) {
    // The general fill's runs are the reference for two things: the rows found by polygon_rows,
    // under every clip, and the pixels written by polygon, only for clips that start at the
    // origin.
    std::mt19937 gen(8);
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    auto turned = [&](std::vector<Vec2> pts, double cx, double cy, double a) {
        // Rotates about the origin, then shifts. Both new coordinates are worked out from the old
        // p before the assignment, so the second does not see a changed p.x.
        for (Vec2& p : pts) p = {cx + p.x * std::cos(a) - p.y * std::sin(a), cy + p.x * std::sin(a) + p.y * std::cos(a)};
        return pts;
    };
    // These are the awkward cases, written by hand; the loop after them appends two shapes a turn,
    // 800 in all, so a failure with index 0 to 10 points at this list.
    std::vector<std::vector<Vec2>> shapes = {
        {{5, 5}, {30, 5}, {5, 30}},
        {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}},  // repeated corners
        {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},           // a straight corner
        {{0, 0}, {10, 0}, {5, 0}, {5, 8}},                      // doubles back
        {{0, 0}, {5, 0}, {3, 0}, {10, 0}, {10, 10}},            // doubles back along an edge
        {{0, 0}, {20, 20}, {20, 0}, {0, 20}},                   // a bow tie
        {{0, -20}, {12, 16}, {-19, -6}, {19, -6}, {-12, 16}},   // a pentagram: round twice
        {{3, 3}, {3, 3}, {3, 3}},
        {{0, 0}, {30, 1}, {60, 2}},                              // a sliver
        {{-1e12, -1e12}, {1e12, -1e12}, {0, 1e12}},
        {{NAN, 0}, {10, 10}, {0, 10}},
    };
    for (int i = 0; i < 400; ++i) {
        // Quads and triangles of every size and turn, as the beam's slices and the rover's parts are.
        const double len = real(0.2, i % 4 == 0 ? 2000 : 60), half = real(0, len);
        std::vector<Vec2> quad = {{0, -half * 0.3}, {len, -half}, {len, half}, {0, half * 0.3}};
        if (i % 3 == 0) quad.erase(quad.begin());
        shapes.push_back(turned(quad, real(-50, 150), real(-50, 150), real(-7, 7)));
        // Stars and random fans: mostly not convex.
        std::vector<Vec2> fan;
        for (int k = 0, n = 3 + i % 9; k < n; ++k) fan.push_back({real(-40, 140), real(-40, 140)});
        shapes.push_back(fan);
    }
    const Rect clips[] = {{0, 0, 100, 80}, {13, 7, 31, 17}, {-20, -30, 61, 45}, {90, 70, 50, 50}, {0, 0, 1, 1}};
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (const Rect& clip : clips) {
            SCOPED_TRACE(testing::Message() << "shape " << i << " clip " << clip.x << "," << clip.y);
            std::vector<draw::plain::Run> want;
            draw::plain::polygon_runs(clip, shapes[i], want);
            // Row by row, where every row is one run.
            draw::RowRuns rows;
            std::vector<draw::plain::Run> got;
            // Expected to be true exactly when no row of the shape has two separate runs under
            // this clip; the filled rows are compared only then.
            const bool one_a_row = draw::polygon_rows(clip, shapes[i], rows);
            // Entry k stands for row first + k. A pair whose first exceeds its second marks a row
            // without pixels, which the reference list has no entry for, so it is skipped.
            for (std::size_t k = 0; k < rows.rows.size(); ++k)
                if (rows.rows[k].first <= rows.rows[k].second)
                    got.push_back({rows.first + int(k), rows.rows[k].first, rows.rows[k].second});
            // Relies on runs of one row standing next to each other in the reference list; a
            // second run on a row, as between the arms of a pentagram, then shows as two
            // neighbours with equal y.
            const bool two_on_a_row = std::adjacent_find(want.begin(), want.end(), [](auto& a, auto& b) {
                                          return a.y == b.y;
                                      }) != want.end();
            ASSERT_EQ(one_a_row, !two_on_a_row);
            if (one_a_row) { ASSERT_EQ(got, want); }
            // Written: a target the size of the clip, the shape moved onto it.
            if (clip.x != 0 || clip.y != 0) continue;
            Surface drawn(clip.w, clip.h, Surface::layer), painted(clip.w, clip.h, Surface::layer);
            draw::polygon(drawn, INK, shapes[i]);
            for (const auto& run : want) painted.fill(INK, {run.x0, run.y, run.x1 - run.x0 + 1, 1});
            for (int y = 0; y < clip.h; ++y)
                for (int x = 0; x < clip.w; ++x) ASSERT_EQ(drawn.get_at(x, y), painted.get_at(x, y)) << x << "," << y;
        }
}

// An arc is its ellipse's outline (the same width) where the angle of the ellipse's parameter lies
// within its range, pixel by pixel; the upper half takes a shorter way there.
TEST(Primitives, UpperHalfArcsKeepTheOutlinePixelsTheAngleTestKeeps) {
    // Even and odd sizes, rectangles partly and wholly off the surface, and ones of only a few
    // pixels. Width 40 is more than half of the largest side, 56 / 2 = 28, so it tries a ring with
    // no room left for a hole.
    for (const Rect r : {Rect{5, 5, 30, 30}, Rect{3, 8, 31, 17}, Rect{2, 2, 18, 12}, Rect{-9, 4, 40, 21},
                         Rect{10, 30, 56, 56}, Rect{7, 7, 3, 2}, Rect{0, 0, 1, 1}, Rect{-20, -20, 9, 9}})
        for (int width : {1, 2, 3, 4, 40}) {
            SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h << " width " << width);
            Surface arc(SIZE, SIZE, Surface::layer), ring(SIZE, SIZE, Surface::layer);
            draw::arc(arc, INK, r, 0, PI, width);
            draw::ellipse(ring, INK, r, width);
            const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0, rx = r.w / 2.0, ry = r.h / 2.0;
            for (int y = 0; y < SIZE; ++y)
                for (int x = 0; x < SIZE; ++x) {
                    // Dividing by the radii turns the point into the ellipse's parameter angle;
                    // the minus makes angles grow counter-clockwise although rows count downwards.
                    // In {5, 5, 30, 30}, pixel (20, 19) gives atan2(0.5 / 15, 0.5 / 15), a quarter
                    // of PI, and is kept, while (20, 20) gives minus that and is not.
                    const double a = std::atan2(-(y + 0.5 - cy) / ry, (x + 0.5 - cx) / rx);
                    // Negative angles move up by a full turn, to the range of the arc's arguments.
                    // In a rectangle of odd height the middle row gives a height of -0.0, and
                    // atan2 then yields -PI on the left, which becomes PI, so the <= keeps that
                    // row.
                    const bool within = (a < 0 ? a + TAU : a) <= PI;
                    ASSERT_EQ(arc.get_at(x, y) == INK, ring.get_at(x, y) == INK && within) << x << "," << y;
                }
        }
}

// The second ink has alpha 0 and must still replace the pixels it touches: shapes write their
// colour without weighing it by alpha, and the opaque target stores 255 for it.
TEST(Primitives, TranslucentInkOnAnOpaqueTargetLandsOpaque) {
    Surface s(10, 10, Surface::opaque);
    draw::circle(s, {1, 2, 3, 50}, {5, 5}, 3);
    draw::line(s, {4, 5, 6, 0}, {0, 9}, {9, 9});
    EXPECT_EQ(s.get_at(5, 5), (Color{1, 2, 3, 255}));
    EXPECT_EQ(s.get_at(4, 9), (Color{4, 5, 6, 255}));
}

// A default-constructed surface has no pixels, so each call has to come back without writing any.
// Getting to the last line is most of the test.
TEST(Primitives, EmptyTargetIsHarmless) {
    Surface s;
    Vec2 p[] = {{0, 0}, {5, 0}, {0, 5}};
    draw::circle(s, INK, {0, 0}, 5);
    draw::rect(s, INK, {0, 0, 5, 5}, 0, 2);
    draw::polygon(s, INK, p);
    draw::lines(s, INK, true, p, 3);
    draw::arc(s, INK, {0, 0, 5, 5}, 0, 1);
    draw::ellipse(s, INK, {0, 0, 5, 5});
    EXPECT_EQ(s.get_width(), 0);
}

}  // namespace
