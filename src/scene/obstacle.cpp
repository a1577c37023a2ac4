// Obstacles on the ground line and the floating pickups, one record at a time.
#include <cmath>

#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "scene/painters.hpp"

namespace {

// Turns a world x into a screen x by subtracting cam, drops records far off screen, and picks a
// painter by comparing the kind string. Ground obstacles are anchored on the line GY, while
// pickups bob about their own y0 with a glow beneath them. The painters take the screen x, so cam
// is subtracted only once, in draw_obstacle.
constexpr double CULL_MARGIN = 300;
constexpr Color BURN_ORANGE{255, 106, 61};

// The bowl is centred on GY, half above and half below it; the inner ellipse's centre sits 7 px
// lower, at GY - 10 + 17.
void draw_crater(Surface& surf, double x) {
    const Rect bowl = Rect::of(x - 62, GY - 30, 124, 60);
    draw::ellipse(surf, {12, 15, 22}, bowl);
    draw::ellipse(surf, {74, 84, 104}, bowl, 3);
    draw::ellipse(surf, {20, 24, 34}, Rect::of(x - 42, GY - 10, 84, 34));
}

// Both end points lie on GY, so the polygon's closing edge runs along the ground line.
void draw_rock(Surface& surf, double x) {
    const Vec2 pts[7] = {{x - 40, GY},      {x - 28, GY - 30}, {x - 9, GY - 18}, {x + 5, GY - 40},
                         {x + 21, GY - 21}, {x + 35, GY - 7},  {x + 40, GY}};
    draw::polygon(surf, C_ROCK, pts);
    draw::polygon(surf, C_ROCK_D, pts, 2);
}

void draw_bigrock(Surface& surf, double x) {
    const Vec2 pts[8] = {{x - 52, GY},       {x - 48, GY - 83}, {x - 32, GY - 128}, {x - 10, GY - 177},
                         {x + 10, GY - 211}, {x + 32, GY - 155}, {x + 46, GY - 86}, {x + 52, GY}};
    draw::polygon(surf, {77, 85, 103}, pts);
    draw::polygon(surf, {50, 56, 70}, pts, 2);
}

// The glow's radius climbs 46..54 and drops back: a nine-frame sawtooth, one cached layer a size.
void draw_burn(Surface& surf, double x, int t) {
    const int r = 46 + py_mod(t, 9);
    const int size = 2 * r + 20;
    // The layer reaches 10 px past the radius on every side, and the blit takes that off again: r
    // = 46 gives a 112 px layer placed at x - 56. The key holds r because the layer's size depends
    // on it.
    Surface pulse = cached_surface(cache_key("burn_pulse", r), size, size, [](Surface& layer) {
        draw::ellipse(layer, BURN_ORANGE.with_alpha(110), layer.get_rect());
    });
    surf.blit(pulse, x - r - 10, GY - r - 10);
    // Two thirds of the ellipse stands above the ground line: r = 50 spans GY - 40 to GY + 20.
    draw::ellipse(surf, BURN_ORANGE, Rect::of(x - r, GY - to_int(0.8 * r), 2 * r, to_int(1.2 * r)));
    draw::ellipse(surf, {255, 209, 102}, Rect::of(x - 28, GY - 28, 56, 36));
}

void draw_wall(Surface& surf, double x) {
    const Rect block = Rect::of(x - 40, GY - 150, 80, 150);
    draw::rect(surf, {74, 82, 100}, block);
    draw::rect(surf, {120, 130, 152}, block, 3);
    // The seams fall at 150, 112, 74 and 36 px above GY, the first along the block's top edge.
    for (int i = 0; i < 4; ++i) {
        const double sy = GY - 150 + 38 * i;
        draw::line(surf, {58, 64, 80}, {x - 40, sy}, {x + 40, sy}, 2);
    }
}

void draw_gap(Surface& surf, double x) {
    const Rect crack = Rect::of(x - 90, GY - 34, 180, 68);
    draw::ellipse(surf, {10, 13, 20}, crack);
    draw::ellipse(surf, {110, 120, 142}, crack, 4);
}

// A copy of the shared glow, breathing, centred on the pickup; the shared sprite keeps its alpha.
void draw_pickup_glow(Surface& surf, const Surface& glow, double x, double by, int t) {
    // The factor swings between 0.1 and 1.0, so the alpha stays between about 102 and 210 and the
    // glow never goes out.
    const double breathe = 0.55 + 0.45 * std::sin(0.13 * t);
    Surface g = glow.copy();
    g.set_alpha(to_int(90 + 120 * breathe));
    surf.blit(g, x - floor_div(g.get_width(), 2), by - floor_div(g.get_height(), 2));
}

void draw_bottle(Surface& surf, double x, double by) {
    const Vec2 c{double(to_int(x)), double(to_int(by))};
    draw::circle(surf, C_CYAN, c, 15);
    draw::circle(surf, {234, 252, 255}, c, 15, 2);
    draw::rect(surf, {232, 236, 242}, Rect::of(x - 6, by - 26, 12, 11), 0, 3);
    draw::line(surf, {14, 116, 144}, {x - 8, by}, {x + 8, by}, 3);
}

void draw_kit(Surface& surf, double x, double by) {
    // All parts share one whole-pixel anchor, so the box, handle and cross keep their spacing
    // while by moves in fractions of a pixel.
    const int X = to_int(x), Y = to_int(by);
    const Rect box{X - 20, Y - 14, 40, 28};
    draw::rect(surf, {255, 176, 92}, box, 0, 5);
    draw::rect(surf, {255, 214, 150}, box, 2, 5);
    draw::rect(surf, {60, 40, 20}, {X - 9, Y - 20, 18, 7}, 0, 3);
    const Color white{255, 255, 255};
    draw::line(surf, white, {double(X - 9), double(Y)}, {double(X + 9), double(Y)}, 4);
    draw::line(surf, white, {double(X), double(Y - 9)}, {double(X), double(Y + 9)}, 4);
}

}  // namespace

void draw_obstacle(Surface& surf, const ObstacleRecord& ob, double cam, int t, const Surface& glow) {
    const double x = ob.x - cam;
    // The margin must exceed the reach of the widest shape, or it would vanish while partly
    // visible; the gap reaches 90 px either side of x.
    if (x < -CULL_MARGIN || x > W + CULL_MARGIN) return;

    const std::string& kind = ob.kind;
    if (kind == "crater") {
        draw_crater(surf, x);
    } else if (kind == "rock") {
        draw_rock(surf, x);
    } else if (kind == "bigrock") {
        draw_bigrock(surf, x);
    } else if (kind == "burn") {
        draw_burn(surf, x, t);
    } else if (kind == "wall") {
        draw_wall(surf, x);
    } else if (kind == "gap") {
        draw_gap(surf, x);
    } else if (kind == "bottle" || kind == "kit") {
        // One height serves both the glow and the sprite, so they rise and fall together, up to 8
        // px either way over about 70 steps of t.
        const double by = ob.y0 + 8 * std::sin(0.09 * t);
        draw_pickup_glow(surf, glow, x, by, t);
        if (kind == "bottle")
            draw_bottle(surf, x, by);
        else
            draw_kit(surf, x, by);
    }
}
