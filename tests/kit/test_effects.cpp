/*
 * Drives three lists of short-lived effects, particles, rings and floating texts, through the same
 * cycle: spawn adds a record to items, update changes and ages it and drops it when its life is
 * used up, and draw paints what is left. Random numbers are scripted where spawned particles are
 * checked, so their values can be predicted. Ring pictures are compared with ones made from the
 * plain circle primitive. The tests also read and fill items directly, so they depend on the
 * record fields as well as on the methods.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/effects.hpp"
#include "kit/random.hpp"

namespace {

// Reports a failure itself, at the first difference only, so callers may ignore the result. The
// area must lie within both surfaces.
bool same_pixels(const Surface& a, const Surface& b, Rect area) {
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            if (a.get_at(x, y) != b.get_at(x, y)) {
                ADD_FAILURE() << "first difference at " << x << "," << y;
                return false;
            }
    return true;
}

// The scripted numbers act as fractions of a range: 0.6 over two colours gives 0.6 x 2 = 1.2, the
// colour at index 1. They are used up in turn, so swapping two draws in spawn would hand each the
// other's number.
TEST(Particles, SpawnDrawsDirectionSpeedKickLifeColourRadiusInThatOrder) {
    rng::seed(1);
    const std::vector<Color> colors{C_RED, C_GOLD};
    // direction 0 (right), speed 3.0, kick 0.75, life 40, the second colour, radius 2.0
    rng::script({0.0, 0.5, 0.5, 0.999, 0.6, 0.0});
    const uint64_t before = rng::draws();
    Particles parts;
    parts.spawn(100, 50, 1, colors);
    ASSERT_EQ(parts.items.size(), 1u);
    EXPECT_EQ(rng::draws() - before, 6u);
    const ParticleRecord& p = parts.items[0];
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
    EXPECT_DOUBLE_EQ(p.vx, 3.0);
    EXPECT_DOUBLE_EQ(p.vy, -0.75);
    EXPECT_EQ(p.g, 0.1);
    EXPECT_EQ(p.life, 40);
    EXPECT_EQ(p.max, 40);
    EXPECT_EQ(p.c, C_GOLD);
    EXPECT_EQ(p.r, 2.0);

    // A quarter of the spread points straight down; the options replace the defaults.
    rng::script({0.25, 0.0, 0.0, 0.0, 0.0, 1.0});
    // Fractions 0.0 and 1.0 pick the ends of the given ranges: speed 4.0, life 5 and size 3.0. The
    // kick is 0, so vy is the speed alone.
    parts.spawn(0, 0, 1, colors, {.speed = {4.0, 8.0}, .life = {5, 9}, .size = {1.0, 3.0}, .gravity = 0.3});
    const ParticleRecord& q = parts.items[1];
    EXPECT_NEAR(q.vx, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(q.vy, 4.0);
    EXPECT_EQ(q.life, 5);
    EXPECT_EQ(q.r, 3.0);
    EXPECT_EQ(q.g, 0.3);
    EXPECT_EQ(q.c, C_RED);
}

TEST(Particles, UpdateMovesThenAppliesGravityThenDrag) {
    Particles parts;
    parts.items.push_back({.x = 10, .y = 20, .vx = 2.0, .vy = -1.0, .g = 0.5, .life = 3, .c = C_CYAN, .r = 2,
                           .max = 3});
    parts.update();
    ParticleRecord p = parts.items.at(0);
    EXPECT_DOUBLE_EQ(p.x, 12.0);  // moved by the spawn velocity exactly
    EXPECT_DOUBLE_EQ(p.y, 19.0);
    EXPECT_DOUBLE_EQ(p.vy, -0.5);
    EXPECT_DOUBLE_EQ(p.vx, 2.0 * 0.985);
    EXPECT_EQ(p.life, 2);
    parts.update();
    p = parts.items.at(0);
    EXPECT_DOUBLE_EQ(p.x, 12.0 + 2.0 * 0.985);
    EXPECT_DOUBLE_EQ(p.y, 18.5);
    EXPECT_DOUBLE_EQ(p.vy, 0.0);  // vy is not damped
    parts.update();
    EXPECT_TRUE(parts.items.empty());  // the update that reaches life 0 drops it
}

TEST(Particles, ExpiredRecordsDropAndSurvivorsKeepTheirOrder) {
    Particles parts;
    // x repeats the starting life as a label, so survivors can be told apart. Their order matters
    // because draw paints later records over earlier ones.
    for (int life : {2, 1, 3, 1})
        parts.items.push_back({.x = double(life), .y = 0, .vx = 0, .vy = 0, .g = 0, .life = life, .c = C_RED,
                               .r = 1, .max = life});
    parts.update();
    ASSERT_EQ(parts.items.size(), 2u);
    EXPECT_EQ(parts.items[0].x, 2);
    EXPECT_EQ(parts.items[1].x, 3);
}

// The radius scales with the life left: 5 x 2 / 4 = 2.5 no longer reaches the pixel 4 to the
// right. A life of exactly half is not yet dark, so the middle case fixes that boundary.
TEST(Particles, DrawShrinksDarkensAndLaterOnesCoverEarlier) {
    struct Case {
        int life;    // of max 4
        bool dark;   // below half the life
        bool wide;   // radius 5 reaches 4 px from the centre; radius 2 does not
    };
    for (const Case& c : {Case{4, false, true}, Case{2, false, false}, Case{1, true, false}}) {
        SCOPED_TRACE(c.life);
        Particles parts;
        parts.items.push_back({.x = 30.9, .y = 30.2, .vx = 0, .vy = 0, .g = 0, .life = c.life, .c = C_ORANGE,
                               .r = 5, .max = 4});
        Surface s(60, 60, Surface::opaque);
        s.fill({0, 0, 0});
        parts.draw(s);
        const Color want = c.dark ? Color{153, 94, 36} : C_ORANGE;
        EXPECT_EQ(s.get_at(30, 30), want);  // centre truncated to (30, 30)
        EXPECT_EQ(s.get_at(34, 30), (c.wide ? want : Color{0, 0, 0}));
    }
    Particles parts;
    for (Color col : {C_RED, C_GREEN})
        parts.items.push_back({.x = 10, .y = 10, .vx = 0, .vy = 0, .g = 0, .life = 9, .c = col, .r = 3, .max = 9});
    Surface s(30, 30, Surface::opaque);
    parts.draw(s);
    EXPECT_EQ(s.get_at(10, 10), C_GREEN);
    // Never below radius 1: a tiny particle still paints its centre.
    Particles tiny;
    // Scaled by 1 / 9, a radius of 0.1 is far below one pixel, where the circle primitive draws
    // nothing; the lower limit is what keeps the particle visible.
    tiny.items.push_back({.x = 5, .y = 5, .vx = 0, .vy = 0, .g = 0, .life = 1, .c = C_CYAN, .r = 0.1, .max = 9});
    tiny.draw(s);
    EXPECT_EQ(s.get_at(5, 5), (Color{61, 139, 149}));
}

// The ring drawn as the primitive would draw it with the given radius, width and alpha.
Surface expected_ring(Color c, int radius, int width, int alpha, Vec2 at, int w, int h) {
    Surface s(w, h, Surface::layer);
    draw::circle(s, c.with_alpha(alpha), at, radius, width);
    return s;
}

// Follows a 24-update life from radius 8, each value cut to a whole number. After one update the
// alpha is 150 x 23 / 24 = 143.75, so 143; after twelve it is half, 75, and the radius is 36,
// midway between 8 and 64. The last case takes one more update, which must remove the ring.
TEST(Rings, DefaultRingRadiusAlphaAndWidthOverItsLife) {
    struct Case {
        int updates;
        int radius, alpha, width;
    };
    const Color c{190, 200, 220};
    for (const Case& k : {Case{0, 8, 150, 4}, Case{1, 10, 143, 4}, Case{12, 36, 75, 3}, Case{23, 61, 6, 1}}) {
        SCOPED_TRACE(k.updates);
        Rings rings;
        rings.spawn(150, 140);
        for (int i = 0; i < k.updates; ++i) rings.update();
        ASSERT_EQ(rings.items.size(), 1u);
        Surface target(300, 280, Surface::layer);
        rings.draw(target);
        same_pixels(target, expected_ring(c, k.radius, k.width, k.alpha, {150, 140}, 300, 280), target.get_rect());
        if (k.updates == 23) {
            rings.update();
            EXPECT_TRUE(rings.items.empty());
        }
    }
}

// After the first update the radius is 8 + 82 / 26, about 11.15, so this ring first shrinks from
// its given 12.
TEST(Rings, GrowthStartsFromEightWhateverTheStartRadius) {
    Rings rings;
    rings.spawn(0, 0, {.r0 = 12, .r1 = 90, .life = 26});
    EXPECT_EQ(rings.items[0].r, 12);
    rings.update();
    EXPECT_DOUBLE_EQ(rings.items[0].r, 8 + 82.0 / 26);
}

TEST(Rings, SharedLayerIsMadeOnFirstDrawAndLeavesNoTraces) {
    Rings rings;
    EXPECT_EQ(rings.layer(), nullptr);
    Surface target(600, 300, Surface::layer);
    rings.draw(target);
    ASSERT_NE(rings.layer(), nullptr);
    EXPECT_EQ(rings.layer()->get_width(), 240);
    EXPECT_EQ(rings.layer()->get_height(), 240);

    // A small ring then a big one at fractional positions: the big one must show nothing of the
    // small one drawn on the layer before it.
    rings.spawn(150.4, 150.9, {.color = C_GOLD});
    // Two updates bring this one to 8 + 192 x 2 / 4 = 104 and the gold one to 8 + 56 x 2 / 24 =
    // 12.67, drawn as 12.
    rings.spawn(150.7, 150.2, {.color = C_CYAN, .r1 = 200, .life = 4, .width = 2});
    rings.update();
    rings.update();
    rings.draw(target);
    const Surface* first = rings.layer();
    rings.draw(target);
    EXPECT_EQ(rings.layer(), first);  // the same layer, every frame

    const Surface small = expected_ring(C_GOLD, 12, 4, 137, {120, 120}, 240, 240);
    const Surface big = expected_ring(C_CYAN, 104, 2, 75, {120, 120}, 240, 240);
    Surface want(600, 300, Surface::layer);
    // The target was drawn on twice without clearing, and translucent rings add up, so the
    // expected picture needs both passes in the same order.
    for (int frame = 0; frame < 2; ++frame) {
        want.blit(small, 150.4 - 120, 150.9 - 120);
        want.blit(big, 150.7 - 120, 150.2 - 120);
    }
    same_pixels(target, want, target.get_rect());

    // A ring wider than the layer is cut at the 240 x 240 square around its centre.
    Rings huge;
    // The layer's square covers columns 180 to 419 and rows 30 to 269. The circle's top at row 20
    // is cut away, while (419, 100), about 129 from the centre, lies on the ring and in the last
    // column.
    huge.items.push_back({.x = 300, .y = 150, .r = 130, .r1 = 130, .life = 9, .max = 9, .c = C_RED, .w = 3});
    Surface cut(600, 300, Surface::layer);
    huge.draw(cut);
    EXPECT_EQ(cut.get_at(300, 21).a, 0);     // on the circle, above the square
    EXPECT_EQ(cut.get_at(300, 150).a, 0);
    EXPECT_EQ(cut.get_at(419, 100).a, 150);  // on the circle, inside the square's right edge
}

TEST(Rings, AnyRadiusAndWidthMatchTheLayerPicture) {
    struct Case {
        double r;
        int w, radius, width;  // radius int(r); width int(1.5 w) at full life
    };
    // Fractions are dropped, 5.9 to 5 and 1.5 x 3 = 4.5 to 4. One radius lies beyond the layer's
    // half size of 120, and two come out at 0 or below.
    for (const Case& c : {Case{5.9, 3, 5, 4}, Case{30, 20, 30, 30}, Case{64, 1, 64, 1}, Case{119.5, 1, 119, 1},
                          Case{125, 6, 125, 9}, Case{0.5, 2, 0, 3}, Case{-3, 2, -3, 3}}) {
        SCOPED_TRACE(c.r);
        Rings rings;
        rings.items.push_back({.x = 200.6, .y = 150.3, .r = c.r, .r1 = 64, .life = 5, .max = 5, .c = C_GREEN,
                               .w = c.w});
        Surface got(400, 300, Surface::opaque), want(400, 300, Surface::opaque);
        rings.draw(got);
        Surface layer(240, 240, Surface::layer);
        draw::circle(layer, C_GREEN.with_alpha(150), {120, 120}, c.radius, c.width);
        want.blit(layer, 200.6 - 120, 150.3 - 120);
        same_pixels(got, want, got.get_rect());
    }
}

TEST(FloatTexts, AlphaOverLifeWithoutLeakingIntoTheImage) {
    FloatTexts floats;
    floats.spawn(200, 100, "+22 氧气");
    ASSERT_EQ(floats.items.size(), 1u);
    const Surface& img = floats.items[0].s;
    ASSERT_GT(img.get_width(), 0);
    // A fully covered pixel of the rendered text shows the surface alpha as its own.
    int ox = -1, oy = -1;
    for (int y = 0; y < img.get_height() && ox < 0; ++y)
        for (int x = 0; x < img.get_width(); ++x)
            if (img.get_at(x, y).a == 255) {
                ox = x, oy = y;
                break;
            }
    ASSERT_GE(ox, 0);

    struct Case {
        int life, alpha;
    };
    int updates = 0;
    // Full strength lasts until life 44, then alpha falls with the life left. The lives must be
    // listed in descending order, as the loop inside can only age the text.
    for (const Case& c : {Case{70, 255}, Case{44, 255}, Case{43, 250}, Case{1, 5}}) {
        SCOPED_TRACE(c.life);
        while (floats.items[0].life > c.life) {
            floats.update();
            ++updates;
        }
        const FloatTextRecord& f = floats.items[0];
        EXPECT_NEAR(f.y, 100 - 0.9 * updates, 1e-9);
        Surface target(400, 200, Surface::layer);
        floats.draw(target);
        // The fade may hold for the draw alone; left set on the stored image, it would also weaken
        // any later blit of it.
        EXPECT_FALSE(f.s.get_alpha().has_value());
        const int left = 200 - f.s.get_width() / 2;
        EXPECT_NEAR(target.get_at(left + ox, int(f.y) + oy).a, c.alpha, 1);
        // The stored image blits at full strength afterwards.
        Surface again(400, 200, Surface::layer);
        again.blit(f.s, 0, 0);
        EXPECT_EQ(again.get_at(ox, oy).a, 255);
    }
    floats.update();
    EXPECT_TRUE(floats.items.empty());
}

// Assigning an empty list clears an effect at once. Draw and update must accept that state, and a
// later spawn takes max from its life option.
TEST(FloatTexts, EmptyingItemsRemovesEverythingAndSpawnsStillWork) {
    FloatTexts floats;
    Particles parts;
    Rings rings;
    floats.spawn(10, 10, "A");
    parts.spawn(0, 0, 5, {C_RED});
    rings.spawn(0, 0);
    floats.items = {};
    parts.items = {};
    rings.items = {};
    Surface s(50, 50, Surface::opaque);
    floats.draw(s);
    parts.draw(s);
    rings.draw(s);
    floats.update();
    floats.spawn(10, 10, "B", {.color = C_GOLD, .life = 2});
    EXPECT_EQ(floats.items.size(), 1u);
    EXPECT_EQ(floats.items[0].max, 2);
}

}  // namespace
