// The alien saucer: a still glow, then the bobbing saucer, dome, pilot and a faint tractor beam.
#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "scene/painters.hpp"

// x and y are the anchor at the middle of the hull. bob shifts everything but the glow, which is
// drawn first and so lies behind the ship.
void draw_alien_ship(Surface& surf, double x, double y, double bob, int t) {
    // The key carries no position or time, so the painting must not depend on either. The same
    // holds for the beam.
    const Surface glow = cached_surface(cache_key("alien_glow"), 220, 120, [](Surface& layer) {
        draw::ellipse(layer, {90, 220, 200, 40}, layer.get_rect());
    });
    surf.blit(glow, x - 110, y - 100);

    // Everything below bobs: offsets from the anchor, then the bob.
    auto at = [&](double dx, double dy) { return Vec2{x + dx, y + dy + bob}; };
    // Takes the top left corner, not the centre: the hull's -78, -18, 156, 36 spans 78 px to each
    // side and 18 px up and down.
    auto box = [&](double dx, double dy, double w, double h) {
        const Vec2 p = at(dx, dy);
        return Rect::of(p.x, p.y, w, h);
    };
    draw::ellipse(surf, {63, 74, 92}, box(-78, -18, 156, 36));
    draw::ellipse(surf, {42, 51, 66}, box(-78, -18, 156, 36), 3);
    // The dome's circle has a radius of 60 and its centre 14 px above the anchor.
    draw::arc(surf, {90, 209, 200}, box(-60, -74, 120, 120), 0, PI, 3);

    const Color skin{127, 224, 138};
    draw::circle(surf, skin, at(0, -46), 16);
    draw::circle(surf, {60, 143, 74}, at(0, -46), 16, 2);
    draw::circle(surf, {11, 26, 16}, at(-6, -50), 3);
    draw::circle(surf, {11, 26, 16}, at(6, -50), 3);
    draw::line(surf, skin, at(-10, -60), at(-16, -72), 3);
    draw::line(surf, skin, at(10, -60), at(16, -72), 3);
    draw::circle(surf, C_GOLD, at(-17, -74), 4);
    draw::circle(surf, C_GOLD, at(17, -74), 4);

    // The beam narrows from 70 px at the top to 50 at the bottom. It starts 12 px below the
    // anchor, so it overlaps the hull's lowest 6 px.
    const Surface beam = cached_surface(cache_key("alien_beam"), 90, 90, [](Surface& layer) {
        const Vec2 pts[4] = {{10, 0}, {80, 0}, {70, 90}, {20, 90}};
        draw::polygon(layer, {120, 255, 230, 26}, pts);
    });
    surf.blit(beam, x - 45, y + bob + 12);
}
