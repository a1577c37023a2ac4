// The sightseeing rover: shadow and wheels in screen axes, then the body turned by ang about
// (x, y - 44): chassis, passengers, roll cage, mast, headlight (and beam), nozzle and flame.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"
#include "scene/painters.hpp"

namespace {

constexpr Color FRAME_LIGHT{206, 214, 228};  // fenders and roll cage

// Local body points (forward, down) about the body centre, turned by the body's angle.
class BodyFrame {
public:
    BodyFrame(double cx, double cy, double ang) : cx_(cx), cy_(cy), ang_(ang) {}
    std::vector<Vec2> operator()(std::initializer_list<Vec2> pts) const {
        return rot_pts(std::span<const Vec2>(pts.begin(), pts.size()), cx_, cy_, ang_);
    }
    Vec2 point(Vec2 p) const { return (*this)({p})[0]; }

private:
    double cx_, cy_, ang_;
};

Vec2 truncated(Vec2 p) { return {double(to_int(p.x)), double(to_int(p.y))}; }

void draw_shadow(Surface& surf, double x, double y) {
    Surface sh = cached_surface(cache_key("rover_shadow"), 150, 26, [](Surface& layer) {
        draw::ellipse(layer, {0, 0, 0, 90}, layer.get_rect());
    });
    surf.blit(sh, x - 75, y - 12);
}

void draw_wheel(Surface& surf, double wx, double wy, double spin) {
    constexpr double R = 18;
    const Vec2 c{wx, wy};
    draw::circle(surf, {28, 32, 40}, c, R);
    draw::circle(surf, {74, 82, 100}, c, R, 3);
    draw::circle(surf, {44, 50, 62}, c, R - 6);
    for (int k = 0; k < 3; ++k) {
        const double a = spin + k * PI / 3;
        const double dx = (R - 4) * std::cos(a), dy = (R - 4) * std::sin(a);
        draw::line(surf, {140, 150, 170}, {wx - dx, wy - dy}, {wx + dx, wy + dy}, 3);
    }
    draw::circle(surf, {170, 180, 198}, c, 5);
    draw::arc(surf, FRAME_LIGHT, Rect::of(wx - 28, wy - 28, 56, 56), 0, PI, 4);
}

void draw_passenger(Surface& surf, const BodyFrame& T, double sx, Color suit) {
    draw::polygon(surf, {48, 55, 70}, T({{sx - 11, -36}, {sx + 11, -36}, {sx + 11, -10}, {sx - 11, -10}}));
    draw::polygon(surf, {72, 82, 102}, T({{sx - 12, -15}, {sx + 12, -15}, {sx + 12, -6}, {sx - 12, -6}}));
    draw::polygon(surf, suit, T({{sx - 7, -29}, {sx + 7, -29}, {sx + 7, -11}, {sx - 7, -11}}));
    // Only the head's centre follows the body; the visor keeps to screen axes.
    const Vec2 p = T.point({sx, -35});
    draw::circle(surf, {255, 207, 158}, truncated(p), 7);
    draw::circle(surf, {206, 168, 120}, truncated(p), 7, 1);
    draw::arc(surf, {159, 232, 255}, Rect::of(p.x - 9, p.y - 10, 18, 12), 0, PI, 2);
}

void draw_mast(Surface& surf, const BodyFrame& T) {
    const Vec2 p1 = T.point({-59, -12});
    const Vec2 p2 = T.point({-59, -66});
    draw::line(surf, {223, 231, 245}, p1, p2, 5);
    draw::line(surf, {168, 176, 194}, p1, p2, 2);
    // The pennant hangs from the mast's top in screen axes, pointing right.
    const Vec2 pennant[3] = {p2, {p2.x + 30, p2.y + 12}, {p2.x, p2.y + 24}};
    draw::polygon(surf, C_RED, pennant);
    draw::polygon(surf, {214, 68, 68}, pennant, 2);
}

void draw_nozzle(Surface& surf, const BodyFrame& T) {
    const auto noz = T({{-70, -2}, {-70, 10}, {-84, 10}, {-84, -2}});
    draw::polygon(surf, {206, 213, 227}, noz);
    draw::polygon(surf, {150, 158, 176}, noz, 2);
    draw::line(surf, {176, 185, 202}, T.point({-84, -2}), T.point({-84, 10}), 3);
}

// The flame points back along fa, its vertical sense opposite to the body's rear axis, so a
// lifted nose leans it upward unless flame_ang turns it down.
void draw_flame(Surface& surf, const BodyFrame& T, double fa, double thrust) {
    const Vec2 base = T.point({-85, 4});
    const double tail = rng::uniform(26, 48) * thrust;
    const double j = rng::uniform(-2, 2);
    const Vec2 dir{-std::cos(fa), std::sin(fa)};
    const Vec2 cross{-std::sin(fa), -std::cos(fa)};
    const double w = 7.0;
    const Vec2 outer[3] = {{base.x + cross.x * w, base.y + cross.y * w},
                           {base.x - cross.x * w, base.y - cross.y * w},
                           {base.x + dir.x * tail, base.y + dir.y * tail + j}};
    draw::polygon(surf, {48, 104, 214}, outer);
    const double wi = w * 0.55;
    const Vec2 inner[3] = {{base.x + cross.x * wi, base.y + cross.y * wi},
                           {base.x - cross.x * wi, base.y - cross.y * wi},
                           {base.x + dir.x * tail * 0.58, base.y + dir.y * tail * 0.58}};
    draw::polygon(surf, {128, 190, 255}, inner);
}

}  // namespace

void draw_rover(Surface& surf, double x, double y, double ang, int t, double cam, RoverOpts opts) {
    draw_shadow(surf, x, y);

    const double wy = y - 18;
    draw_wheel(surf, x - 46, wy, opts.spin);
    draw_wheel(surf, x + 44, wy, opts.spin);

    const BodyFrame T(x, y - 44, ang);
    draw::polygon(surf, {196, 204, 219}, T({{-70, -6}, {70, -6}, {78, 2}, {70, 10}, {-70, 10}}));
    draw::polygon(surf, {215, 222, 235}, T({{-66, -12}, {60, -12}, {70, -6}, {-70, -6}}));

    draw_passenger(surf, T, -16, C_ORANGE);
    draw_passenger(surf, T, 14, C_CYAN);

    draw::lines(surf, FRAME_LIGHT, false, T({{-24, -12}, {-24, -38}, {-8, -52}, {18, -52}, {34, -38}, {34, -12}}), 5);
    draw::line(surf, FRAME_LIGHT, T.point({-8, -52}), T.point({18, -52}), 6);

    if (opts.flag) draw_mast(surf, T);

    const Vec2 lamp = T.point({76, 0});
    draw::circle(surf, {255, 233, 163}, truncated(lamp), 6);
    if (opts.beam_on) draw_beam(surf, lamp.x, lamp.y, ang);

    draw_nozzle(surf, T);
    if (opts.flame_on) draw_flame(surf, T, ang + opts.flame_ang, opts.thrust);
}
