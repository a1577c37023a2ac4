// The meteor mode's falling objects: the real meteor ball and the purple fake.
#include <algorithm>

#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "scene/painters.hpp"

namespace {
constexpr Color METEOR_BODY{255, 180, 84};
constexpr Color METEOR_RIM{255, 122, 60};
}  // namespace

void draw_meteor_obj(Surface& surf, double mx, double my, int r) {
    const int cx = to_int(mx), cy = to_int(my);
    auto at = [&](int dx, int dy) { return Vec2{double(cx + dx), double(cy + dy)}; };
    draw::circle(surf, METEOR_BODY, at(0, 0), r);
    draw::circle(surf, METEOR_RIM, at(0, 0), r, 3);
    draw::circle(surf, {255, 226, 150}, at(-3, -3), std::max(2, floor_div(r, 3)));
    // The trail dots stand straight above the ball, whatever its motion.
    draw::circle(surf, METEOR_RIM, at(0, -(r + 16)), 6);
    draw::circle(surf, METEOR_BODY, at(0, -(r + 30)), 3);
}

void draw_fake_meteor(Surface& surf, double fx, double fy, double vx, double vy) {
    // Where the fake was s frames ago at its present velocity.
    auto back = [&](double s) { return Vec2{fx - vx * s, fy - vy * s}; };
    draw::line(surf, {75, 47, 158}, back(6), back(2.5), 3);
    draw::line(surf, {124, 77, 255}, back(2.5), {fx, fy}, 4);
    const Vec2 pts[4] = {{fx, fy - 12}, {fx + 11, fy}, {fx, fy + 12}, {fx - 11, fy}};
    draw::polygon(surf, C_PURPLE, pts);
    draw::polygon(surf, {230, 215, 255}, pts, 2);
    draw::circle(surf, {255, 255, 255}, {double(to_int(fx)), double(to_int(fy))}, 3);
}
