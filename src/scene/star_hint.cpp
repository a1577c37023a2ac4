// The runner's stamp star and the dim key-hint line at the bottom of the screen.
#include <cmath>
#include <vector>

#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "scene/painters.hpp"

namespace {

// Tips at r, inner corners at 0.45 r, starting straight up and running anticlockwise on screen.
std::vector<Vec2> star_points(double cx, double cy, double r) {
    std::vector<Vec2> pts;
    pts.reserve(10);
    for (int k = 0; k < 10; ++k) {
        const double rr = k % 2 == 0 ? r : r * 0.45;
        // Steps of PI / 5 are 36 degrees: k = 0 gives the tip (cx, cy - r), k = 1 the inner corner
        // at 126 degrees.
        const double a = PI / 2 + k * PI / 5;
        // The sine is subtracted because y grows down the screen; adding it would turn the star
        // upside down.
        pts.push_back({cx + rr * std::cos(a), cy - rr * std::sin(a)});
    }
    return pts;
}

}  // namespace

void draw_star(Surface& surf, double cx, double cy, double r, bool filled, int t) {
    const std::vector<Vec2> pts = star_points(cx, cy, r);
    if (!filled) {
        draw::polygon(surf, {32, 36, 46}, pts);
        draw::polygon(surf, {70, 78, 96}, pts, 2);
        return;
    }
    // For r = 10 the layer is 40 by 40 with a disc of radius 16, which leaves 4 pixels clear at
    // each edge.
    const int glow_size = to_int(r * 4);
    const int glow_radius = to_int(r * 1.6);
    Surface glow = cached_surface(cache_key("star_glow", glow_size), glow_size, glow_size,
                                  [glow_size, glow_radius](Surface& layer) {
                                      const double mid = floor_div(glow_size, 2);
                                      draw::circle(layer, C_GOLD.with_alpha(60), {mid, mid}, glow_radius);
                                  });
    // Going back 2 r centres the 4 r layer on the star, which is drawn afterwards so that the glow
    // lies behind it.
    surf.blit(glow, cx - 2 * r, cy - 2 * r);
    draw::polygon(surf, C_GOLD, pts);
    draw::polygon(surf, {184, 134, 11}, pts, 2);
}

void draw_top_hint(Surface& surf, std::string_view text) {
    const Surface label = font(18).render(text, C_DIM);
    surf.blit(label, floor_div(W, 2) - floor_div(label.get_width(), 2), H - 30);
}
