// The damage vignette and the boot backdrop, both built once at start-up.
#include <gtest/gtest.h>

#include "kit/random.hpp"
#include "support/game_harness.hpp"

TEST(Vignette, AlphaRisesInwardsAlongARow) {
    const Surface v = Game::make_vignette();
    struct At {
        int x;
        Color c;
    };
    const At row[] = {
        {0, {0, 0, 0, 0}},     {6, {0, 0, 0, 0}},       {7, {255, 30, 30, 0}},   {14, {255, 30, 30, 2}},
        {35, {255, 30, 30, 8}}, {70, {255, 30, 30, 24}}, {133, {255, 30, 30, 64}}, {141, {255, 30, 30, 64}},
        {142, {0, 0, 0, 0}},   {640, {0, 0, 0, 0}},     {1279 - 141, {255, 30, 30, 64}},
    };
    for (const At& a : row) {
        const Color c = v.get_at(a.x, 360);
        EXPECT_EQ(c.a, a.c.a) << "x " << a.x;
        if (a.c.a > 0) { EXPECT_EQ(c, a.c) << "x " << a.x; }
    }
    // Everything from inset 142 inwards stays clear (the flash blits only the edge strips).
    int coloured = 0;
    for (int y = 142; y < H - 142; ++y)
        for (int x = 142; x < W - 142; ++x) coloured += v.get_at(x, y).a != 0;
    EXPECT_EQ(coloured, 0);
    EXPECT_EQ(v.get_at(W - 142, H - 142).a, 64);
}

TEST(BootBackdrop, SameImageEveryTimeWithoutTouchingTheSharedGenerator) {
    GameHarness h(false);
    Game& g = h.game();
    rng::seed(77);
    rng::random();
    const uint64_t before = rng::draws();
    const Surface a = g.make_boot_bg();
    EXPECT_EQ(rng::draws(), before);
    rng::seed(12345);  // whatever the shared generator did before, the image is the same
    const Surface b = g.make_boot_bg();
    ASSERT_EQ(a.get_width(), W);
    ASSERT_EQ(a.get_height(), H);
    int differ = 0, translucent = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            differ += a.get_at(x, y) != b.get_at(x, y);
            translucent += a.get_at(x, y).a != 255;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(translucent, 0);
    // Fixed points of the scene: the beacon, a window of the base, the horizon disc under the middle.
    EXPECT_EQ(a.get_at(240, 470), C_GOLD);
    EXPECT_EQ(a.get_at(210, 531), (Color{103, 232, 249}));
    EXPECT_EQ(a.get_at(640, 570), (Color{26, 30, 40}));
}
