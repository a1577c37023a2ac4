#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/random.hpp"
#include "kit/starfield.hpp"

namespace {

// A field whose layers hold only the given stars (row by row), with no shooting stars.
StarField field_of(std::vector<std::vector<StarRecord>> rows) {
    StarField f;
    for (std::size_t i = 0; i < f.layers.size(); ++i) f.layers[i].stars = i < rows.size() ? rows[i] : std::vector<StarRecord>{};
    f.shooting.clear();
    return f;
}

// Scripts n frames of "no shooting star" after the given draws.
void script_quiet(std::vector<double> first, int frames) {
    for (int i = 0; i < frames; ++i) first.push_back(0.5);
    rng::script(first);
}

TEST(StarField, BuildsThreeLayersStarByStarWithinTheSky) {
    rng::seed(3);
    const uint64_t before = rng::draws();
    const StarField f;
    EXPECT_EQ(rng::draws() - before, 1180u);
    ASSERT_EQ(f.layers.size(), 3u);
    const int counts[] = {150, 90, 55};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f.layers[i].cfg, &StarField::LAYERS[i]);
        ASSERT_EQ(f.layers[i].stars.size(), std::size_t(counts[i]));
        for (const StarRecord& s : f.layers[i].stars) {
            EXPECT_TRUE(s.x >= 0 && s.x <= W);
            EXPECT_TRUE(s.y >= 0 && s.y <= GY - 120);
            EXPECT_TRUE(s.tw >= 0.6 && s.tw <= 1.0);
            EXPECT_TRUE(s.ph >= 0 && s.ph <= TAU);
        }
    }
    EXPECT_TRUE(f.shooting.empty());

    // The draws go x, y, tw, ph for each star in turn.
    std::vector<double> first{0.5, 0.25, 0.0, 1.0};
    rng::script(first);
    const StarField g;
    const StarRecord& s = g.layers[0].stars[0];
    EXPECT_EQ(s.x, 640);
    EXPECT_EQ(s.y, 110);
    EXPECT_EQ(s.tw, 0.6);
    EXPECT_EQ(s.ph, TAU);
}

TEST(StarField, LayersDriftAtTheirShareAndWrapOnlyPastMinusSix) {
    StarField f = field_of({{{-5.0, 10, 0.7, 1.0}, {-5.01, 20, 0.8, 2.0}, {-19, 30, 0.9, 3.0}, {500, 40, 1, 0}},
                            {{100, 50, 1, 0}},
                            {{100, 60, 1, 0}}});
    // Two wraps draw a new y each, then the one shooting-star chance of the frame.
    rng::script({0.5, 0.25, 0.5});
    const uint64_t before = rng::draws();
    f.update(10.0);  // row 0 moves 1.0
    EXPECT_EQ(rng::draws() - before, 3u);
    const std::vector<StarRecord>& row0 = f.layers[0].stars;
    EXPECT_EQ(row0[0].x, -6.0);  // exactly -6 stays
    EXPECT_EQ(row0[0].y, 10);
    EXPECT_EQ(row0[1].x, 1286);  // the overshoot is dropped
    EXPECT_EQ(row0[1].y, 220);
    EXPECT_EQ(row0[1].tw, 0.8);
    EXPECT_EQ(row0[1].ph, 2.0);
    EXPECT_EQ(row0[2].x, 1286);  // not 1272
    EXPECT_EQ(row0[2].y, 110);
    EXPECT_EQ(row0[3].x, 499);
    EXPECT_DOUBLE_EQ(f.layers[1].stars[0].x, 97.5);
    EXPECT_DOUBLE_EQ(f.layers[2].stars[0].x, 94.5);

    // A negative speed drifts right with no wrap on that side; speed 0 holds every dot.
    StarField g = field_of({{{1279, 5, 1, 0}}});
    script_quiet({}, 30);
    for (int i = 0; i < 30; ++i) g.update(-6.0);
    const double drifted = g.layers[0].stars[0].x;
    EXPECT_NEAR(drifted, 1279 + 18.0, 1e-9);
    script_quiet({}, 3);
    for (int i = 0; i < 3; ++i) g.update(0);
    EXPECT_EQ(g.layers[0].stars[0].x, drifted);
}

TEST(StarField, ShootingStarsAreBornMovedAndDropped) {
    struct Case {
        const char* name;
        std::vector<double> birth;  // the spawn chance, then x, y, vx, vy, life
        int kept_until;             // still listed after this many updates, dropped by the next
        double x_at_last;
    };
    const std::vector<Case> cases{
        // x 448, vx -16, life 44: leaves the screen's margin first, at update 34.
        {"by position", {0.0, 0.0, 0.5, 1.0, 0.0, 1.0}, 33, -80},
        // x 1280, vx -10, life 26: runs out of life at update 26.
        {"by life", {0.0, 1.0, 0.5, 0.0, 0.0, 0.0}, 25, 1280 - 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StarField f = field_of({});
        script_quiet(c.birth, c.kept_until);
        f.update(0);
        ASSERT_EQ(f.shooting.size(), 1u);
        const ShootingStarRecord& s = f.shooting[0];
        EXPECT_EQ(s.max, s.life + 1);  // born and moved in the same update
        EXPECT_EQ(s.y, 100 + 3.0);
        for (int n = 1; n < c.kept_until; ++n) f.update(0);
        ASSERT_EQ(f.shooting.size(), 1u);
        EXPECT_DOUBLE_EQ(f.shooting[0].x, c.x_at_last);
        EXPECT_GE(f.shooting[0].life, 1);
        f.update(0);
        EXPECT_TRUE(f.shooting.empty());
    }

    // Two can live at once, kept in birth order.
    StarField f = field_of({});
    rng::script({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0});
    f.update(0);
    f.update(0);
    ASSERT_EQ(f.shooting.size(), 2u);
    EXPECT_DOUBLE_EQ(f.shooting[0].x, 448 - 20);
    EXPECT_DOUBLE_EQ(f.shooting[1].x, 1280 - 10);
}

TEST(StarField, DotsTwinkleInTheirLayerColourWithThePrimitiveShape) {
    // At t = 0 a star with tw 1 and ph 0 shows k = 0.72.
    StarField f = field_of({{{100.7, 100.2, 1.0, 0.0}}});
    Surface s(200, 200, Surface::opaque);
    s.fill({0, 0, 0});
    f.draw(s, 0);
    EXPECT_EQ(s.get_at(100, 100), (Color{86, 95, 115}));

    // Each layer's dot matches a filled circle of its size, clipped at the edges alike.
    const double k = 0.6 * (0.72 + 0.28 * std::sin(50 * 0.06 + 1.0));
    for (std::size_t row = 0; row < 3; ++row) {
        const StarLayerSpec& spec = StarField::LAYERS[row];
        SCOPED_TRACE(row);
        std::vector<std::vector<StarRecord>> rows(3);
        rows[row] = {{0.5, 0.0, 0.6, 1.0}, {W - 1, 300, 0.6, 1.0}, {640, 200, 0.6, 1.0}};
        StarField g = field_of(rows);
        Surface got(W, 440, Surface::opaque), want(W, 440, Surface::opaque);
        g.draw(got, 50);
        const Color c{int(spec.col.r * k), int(spec.col.g * k), int(spec.col.b * k)};
        for (Vec2 at : {Vec2{0, 0}, Vec2{W - 1, 300}, Vec2{640, 200}}) draw::circle(want, c, at, spec.size, 0);
        for (int y = 0; y < 440; ++y)
            for (int x : {0, 1, 2, 3, 4, 636, 637, 638, 639, 640, 641, 642, 643, 644, W - 4, W - 3, W - 2, W - 1})
                ASSERT_EQ(got.get_at(x, y), want.get_at(x, y)) << x << "," << y;
    }

    // Later layers cover earlier ones.
    StarField h = field_of({{{50, 50, 1.0, 0.0}}, {}, {{50, 50, 1.0, 0.0}}});
    h.draw(s, 0);
    EXPECT_EQ(s.get_at(50, 50), (Color{int(232 * 0.72), int(240 * 0.72), int(255 * 0.72)}));
}

TEST(StarField, TrailDotsFadeBehindTheHead) {
    StarField f = field_of({});
    f.shooting.push_back({.x = 600, .y = 100, .vx = -10, .vy = 5, .life = 30, .max = 30});
    Surface s(800, 200, Surface::opaque);
    s.fill({0, 0, 0});
    f.draw(s, 0);
    struct Dot {
        int x, y, alpha;
    };
    // Centres 0.9 frames of motion apart, up and to the right of the head; alphas 220, 165, 110, 55.
    for (const Dot& d : {Dot{600, 100, 220}, Dot{609, 95, 165}, Dot{618, 91, 110}, Dot{627, 86, 55}}) {
        SCOPED_TRACE(d.x);
        const Color px = s.get_at(d.x, d.y);
        EXPECT_NEAR(px.r, 200 * d.alpha / 255.0, 1);
        EXPECT_NEAR(px.g, 230 * d.alpha / 255.0, 1);
        EXPECT_NEAR(px.b, 255 * d.alpha / 255.0, 1);
    }
    // Radius 4 at the head, 1 at the tail.
    EXPECT_GT(s.get_at(603, 100).r, 0);
    EXPECT_EQ(s.get_at(629, 86).r, 0);

    // Half its life gone, the head is at half strength.
    f.shooting[0].life = 15;
    s.fill({0, 0, 0});
    f.draw(s, 0);
    EXPECT_NEAR(s.get_at(600, 100).b, 110, 1);
}

}  // namespace
