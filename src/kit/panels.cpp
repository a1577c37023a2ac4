// Gradients, glows, glass panels, buttons and gauges.
//
// The glass panel's body and edge light are static layers kept in the surface cache, so a panel
// drawn every frame costs one or two blits. Translucent pieces are painted into layers by
// primitives that replace pixels (alpha included); blending happens only when a layer is blitted.
#include "kit/panels.hpp"

#include <algorithm>
#include <cmath>

#include "kit/cache.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"

Surface vgradient(int w, int h, Color top, Color bottom) {
    Surface s(w, h, Surface::opaque);
    const double span = std::max(1, h - 1);
    for (int y = 0; y < h; ++y) {
        const double k = y / span;
        const Color c{to_int(top.r + (bottom.r - top.r) * k), to_int(top.g + (bottom.g - top.g) * k),
                      to_int(top.b + (bottom.b - top.b) * k)};
        s.fill(c, {0, y, w, 1});  // one row, as a 1-px line from (0, y) to (w, y) would be
    }
    return s;
}

Surface radial_glow(int size, Color color, double power) {
    Surface s(size, size, Surface::layer);
    const int r = floor_div(size, 2);
    // Discs from the outside in; each replaces the one beneath, leaving 2-px rings of rising alpha.
    for (int i = r; i > 0; i -= 2) {
        const double k = std::pow(double(i) / r, power);
        const int a = to_int(150 * (1 - k));
        draw::circle(s, color.with_alpha(a), {double(r), double(r)}, i, 0);
    }
    return s;
}

void blit_around(Surface& dst, const Surface& src, int x, int y, Rect outer, Rect inner) {
    if (inner.w <= 0 || inner.h <= 0) {
        dst.blit(src, x, y, outer);
        return;
    }
    const int top = inner.y - outer.y, bottom = outer.bottom() - inner.bottom();
    const int left = inner.x - outer.x, right = outer.right() - inner.right();
    dst.blit(src, x, y, {outer.x, outer.y, outer.w, top});
    dst.blit(src, x, y + outer.h - bottom, {outer.x, inner.bottom(), outer.w, bottom});
    dst.blit(src, x, y + top, {outer.x, inner.y, left, inner.h});
    dst.blit(src, x + outer.w - right, y + top, {inner.right(), inner.y, right, inner.h});
}

namespace {

void paint_glass_body(Surface& layer, int radius, int alpha) {
    const Rect all = layer.get_rect();
    draw::rect(layer, {12, 18, 30, alpha}, all, 0, radius);
    draw::rect(layer, {255, 255, 255, 18}, all.inflate(-4, -4), 1, std::max(4, radius - 4));
    draw::line(layer, {255, 255, 255, 26}, {double(radius), 2.0}, {double(all.w - radius), 2.0}, 1);
}

// Three outlines stepping inwards and fading, all inside the panel's own bounds.
void paint_glass_glow(Surface& layer, int radius, Color border) {
    struct Step {
        int off, alpha;
    };
    constexpr Step steps[] = {{0, 80}, {1, 48}, {2, 26}};
    const Rect all = layer.get_rect();
    for (const Step& st : steps)
        draw::rect(layer, border.with_alpha(st.alpha), all.inflate(-2 * st.off, -2 * st.off), 2,
                   std::max(4, radius - st.off));
}

}  // namespace

void glass_panel(Surface& surf, Rect rect, GlassOpts opts) {
    const int radius = opts.radius, alpha = opts.alpha;
    const Color border{opts.border.r, opts.border.g, opts.border.b};  // only RGB counts
    const CacheKey panel_key = cache_key("glass", rect.w, rect.h, radius, alpha);
    const Surface body = cached_surface(panel_key, rect.w, rect.h,
                                        [&](Surface& layer) { paint_glass_body(layer, radius, alpha); });
    surf.blit(body, rect.x, rect.y);
    if (!opts.glow) return;
    const CacheKey glow_key = cache_key("glass_glow", rect.w, rect.h, radius, border);
    const Surface glow = cached_surface(glow_key, rect.w, rect.h,
                                        [&](Surface& layer) { paint_glass_glow(layer, radius, border); });
    // The light keeps to the edge: within 4 px of it, or within a corner's radius (and the 2 px
    // inset of the innermost outline) at the corners.
    const int band = std::max(4, radius) + 3;
    blit_around(surf, glow, rect.x, rect.y, glow.get_rect(), glow.get_rect().inflate(-2 * band, -2 * band));
}

void shaped_button(Surface& surf, Rect rect, std::string_view label, Color color, bool hover, int size) {
    glass_panel(surf, rect,
                {.radius = 14, .alpha = hover ? 135 : 105, .border = hover ? color : Color{90, 120, 150},
                 .glow = hover});
    const Surface text = font(size).render(label, color);
    surf.blit(text, rect.centerx() - floor_div(text.get_width(), 2),
              rect.centery() - floor_div(text.get_height(), 2));
}

namespace {

// A layer of plain (255, 255, 255, 40), grown when a larger highlight is asked for and reused, so a
// gauge drawn every frame allocates nothing; blitting a part of it equals a fresh layer that size.
const Surface& highlight_layer(int w, int h) {
    static Surface layer;
    if (layer.get_width() < w || layer.get_height() < h) {
        layer = Surface(std::max(w, layer.get_width()), std::max(h, layer.get_height()), Surface::layer);
        layer.fill({255, 255, 255, 40});
    }
    return layer;
}

}  // namespace

void status_bar(Surface& surf, int x, int y, int w, int h, double k, Color color) {
    if (std::isnan(k)) k = 0.0;
    const Rect bar{x, y, w, h};
    const int corner = floor_div(h, 2);
    draw::rect(surf, {24, 30, 44}, bar, 0, corner);

    Rect fill = bar;
    fill.w = std::max(2, to_int(bar.w * clamp(k, 0.0, 1.0)));
    draw::rect(surf, color, fill, 0, corner);

    Rect hl = fill;
    hl.h = std::max(2, floor_div(fill.h, 2));
    surf.blit(highlight_layer(hl.w, hl.h), hl.x, hl.y, {0, 0, hl.w, hl.h});

    draw::rect(surf, {150, 190, 220}, bar, 2, corner);
}
