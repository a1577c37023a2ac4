#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/config.hpp"
#include "kit/ground.hpp"
#include "kit/random.hpp"

namespace {

constexpr Color ROW1_COL{52, 60, 78};
constexpr Color ROW2_COL{38, 45, 60};

TEST(Ground, StripIsSpeckledWithinItsRows) {
    rng::seed(11);
    const uint64_t before = rng::draws();
    const Ground g;
    EXPECT_EQ(rng::draws() - before, 260u * 4);  // x, y, radius and colour per speck
    const Surface& s = g.strip();
    ASSERT_EQ(s.get_width(), W);
    ASSERT_EQ(s.get_height(), H - ROAD_TOP + 4);
    EXPECT_FALSE(s.has_alpha());
    const std::vector<Color> allowed{C_GROUND, {32, 36, 46}, {36, 40, 52}, {24, 28, 36}};
    int specked = 0;
    for (int y = 0; y < s.get_height(); ++y)
        for (int x = 0; x < W; ++x) {
            const Color c = s.get_at(x, y);
            // Speck centres lie in rows 6 to 206 with radius at most 2.
            if (y < 4 || y > 208) {
                ASSERT_EQ(c, C_GROUND) << x << "," << y;
            }
            ASSERT_NE(std::find(allowed.begin(), allowed.end(), c), allowed.end()) << x << "," << y;
            specked += c != C_GROUND;
        }
    EXPECT_GT(specked, 260);
}

// Dash starts of one row, from the first one (at or left of 0) on, while left of the screen edge.
std::vector<double> starts(double first, int period) {
    std::vector<double> xs;
    for (double x = first; x < W; x += period) xs.push_back(x);
    return xs;
}

TEST(Ground, DashRowsFollowTheScroll) {
    struct Case {
        double scroll;
        double row1_first, row2_first;
    };
    for (const Case& c : {Case{0, 0, -24}, Case{60, 0, -84}, Case{110, -50, -24}, Case{660, 0, -24},
                          Case{-10, -50, -14}, Case{2.5, -2.5, -26.5}, Case{45, -45, -69}}) {
        SCOPED_TRACE(c.scroll);
        rng::seed(5);
        const Ground g;
        Surface screen(W, H, Surface::opaque);
        screen.fill({255, 0, 255});
        g.draw(screen, c.scroll);
        struct Row {
            int yy, length, gap;
            Color col;
            double first;
        };
        for (const Row& r : {Row{586, 26, 34, ROW1_COL, c.row1_first}, Row{622, 46, 64, ROW2_COL, c.row2_first}}) {
            SCOPED_TRACE(r.yy);
            for (double x : starts(r.first, r.length + r.gap)) {
                const int mid = int(std::floor(x + r.length / 2.0));
                const int gap_mid = int(std::floor(x + r.length + r.gap / 2.0));
                if (mid >= 0 && mid < W) {
                    EXPECT_EQ(screen.get_at(mid, r.yy), r.col) << "dash at " << x;
                }
                if (gap_mid >= 0 && gap_mid < W) {
                    EXPECT_NE(screen.get_at(gap_mid, r.yy), r.col) << "gap after " << x;
                }
            }
        }
        // The strip covers the window from ROAD_TOP down, pixel for pixel where no dash lies (4 px
        // wide about its row); above it the screen is untouched.
        EXPECT_EQ(screen.get_at(10, ROAD_TOP - 1), (Color{255, 0, 255}));
        for (int y = ROAD_TOP; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Color shown = screen.get_at(x, y), strip = g.strip().get_at(x, y - ROAD_TOP);
                const bool on_dash = (std::abs(y - 586) <= 2 && shown == ROW1_COL) ||
                                     (std::abs(y - 622) <= 2 && shown == ROW2_COL);
                if (!on_dash) { ASSERT_EQ(shown, strip) << x << "," << y; }
            }
    }
}

TEST(Ground, FullPeriodsOfTheScrollRepeatThePicture) {
    rng::seed(9);
    const Ground g;
    Surface a(W, H, Surface::opaque), b(W, H, Surface::opaque);
    g.draw(a, 17.25);
    g.draw(b, 17.25 + 660);
    for (int y = ROAD_TOP; y < H; ++y)
        for (int x = 0; x < W; ++x) ASSERT_EQ(a.get_at(x, y), b.get_at(x, y)) << x << "," << y;
}

// The strip and its dashes keep to a clip rectangle that cuts through them, as every writer does.
TEST(Ground, KeepsToTheClip) {
    rng::seed(4);
    const Ground g;
    Surface whole(W, H, Surface::opaque), clipped(W, H, Surface::opaque);
    const Color untouched{255, 0, 255};
    whole.fill(untouched);
    clipped.fill(untouched);
    const Rect clip{101, 580, 333, 47};
    g.draw(whole, 33.5);
    clipped.set_clip(clip);
    g.draw(clipped, 33.5);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(clipped.get_at(x, y), clip.collidepoint(x, y) ? whole.get_at(x, y) : untouched) << x << "," << y;
}

}  // namespace
