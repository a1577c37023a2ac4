// The headlight beam: 23 translucent slices of a 30-degree cone, fading with the distance from the
// lamp, painted on one shared layer and blended onto the target in one blit.
//
// The layer's content depends on the angle alone, so it is repainted only when the angle changes,
// and only the box that holds the cone is cleared and blitted: everything outside it is clear.
#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "scene/painters.hpp"

namespace {

constexpr int BEAM_W = 960;
constexpr int BEAM_H = 1180;
constexpr int SLICES = 24;
constexpr double LENGTH = 900.0;
constexpr double OPACITY = 78.0;
constexpr double FALL_OFF = 1.45;
constexpr Color BEAM_COLOR{255, 238, 180};

std::optional<Surface> beam_surf;

// What the shared layer holds: the cone at `ang`, with every painted pixel inside `box`.
struct BeamMemo {
    double ang = 0.0;
    Rect box;
};
std::optional<BeamMemo> beam_memo;

// Spare pixels around the corners' box, whatever way the rasteriser rounds real corners.
constexpr int BOX_MARGIN = 2;

Rect box_of(double min_x, double min_y, double max_x, double max_y) {
    int x0 = std::max(0, static_cast<int>(std::floor(min_x)) - BOX_MARGIN);
    int y0 = std::max(0, static_cast<int>(std::floor(min_y)) - BOX_MARGIN);
    int x1 = std::min(BEAM_W, static_cast<int>(std::ceil(max_x)) + BOX_MARGIN + 1);
    int y1 = std::min(BEAM_H, static_cast<int>(std::ceil(max_y)) + BOX_MARGIN + 1);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Paints the slices and returns the box of their corners within the layer.
Rect paint_cone(Surface& layer, double ang) {
    const double cy = BEAM_CY;
    const double half = std::tan(30.0 * PI / 180.0);
    const double c = std::cos(ang);
    const double s = std::sin(ang);
    double min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
    for (int i = 0; i < SLICES; ++i) {
        const double k0 = i / double(SLICES);
        const double k1 = (i + 1) / double(SLICES);
        const int a = to_int(OPACITY * std::pow(1.0 - (k0 + k1) * 0.5, FALL_OFF));
        if (a <= 0) continue;
        const double x0 = k0 * LENGTH, x1 = k1 * LENGTH;
        const double h0 = x0 * half, h1 = x1 * half;
        Vec2 corners[4] = {{x0, cy - h0}, {x1, cy - h1}, {x1, cy + h1}, {x0, cy + h0}};
        for (Vec2& p : corners) {
            const double dx = p.x, dy = p.y - cy;
            p = {dx * c - dy * s, cy + dx * s + dy * c};
            min_x = std::min(min_x, p.x);
            min_y = std::min(min_y, p.y);
            max_x = std::max(max_x, p.x);
            max_y = std::max(max_y, p.y);
        }
        draw::polygon(layer, BEAM_COLOR.with_alpha(a), corners);
    }
    if (!(min_x <= max_x && min_y <= max_y)) return layer.get_rect();  // a non-finite angle
    return box_of(min_x, min_y, max_x, max_y);
}

}  // namespace

Surface& get_beam_surf() {
    if (!beam_surf) beam_surf.emplace(BEAM_W, BEAM_H, Surface::layer);
    return *beam_surf;
}

void paint_beam_cone(Surface& layer, double ang) { paint_cone(layer, ang); }

void draw_beam(Surface& surf, double hx, double hy, double ang) {
    Surface& layer = get_beam_surf();
    if (!beam_memo || beam_memo->ang != ang) {
        if (beam_memo)
            layer.fill({0, 0, 0, 0}, beam_memo->box);
        else
            layer.fill({0, 0, 0, 0});
        beam_memo.reset();  // until the paint below completes, the layer's content is unknown
        Rect box = paint_cone(layer, ang);
        beam_memo = BeamMemo{ang, box};
    }
    const Rect& box = beam_memo->box;
    const int ox = to_int(hx);
    const int oy = to_int(hy - BEAM_CY);
    surf.blit(layer, ox + box.x, oy + box.y, box);
}
