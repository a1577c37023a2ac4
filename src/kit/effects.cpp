// Particles, floating texts and rings: fire-and-forget effects that age by one frame per update and
// drop out when their life runs out. Survivors keep their spawn order (later ones draw on top).
#include "kit/effects.hpp"

#include <algorithm>
#include <cmath>

#include "kit/cache.hpp"
#include "kit/draw.hpp"
#include "kit/panels.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"

namespace {

// Lowers every life by one and keeps, in order, the records still alive; capacity is kept, so a
// busy layer stops allocating once it has reached its peak.
template <class Record>
void age_and_drop(std::vector<Record>& items) {
    for (Record& it : items) --it.life;
    std::erase_if(items, [](const Record& it) { return it.life <= 0; });
}

template <class Record>
double remaining(const Record& it) {
    return double(it.life) / it.max;
}

}  // namespace

// ---- Particles ----------------------------------------------------------------------------------

void Particles::spawn(double x, double y, int n, const std::vector<Color>& colors, ParticleOpts opts) {
    for (int i = 0; i < n; ++i) {
        const double a = rng::uniform(0, opts.spread);
        const double sp = rng::uniform(opts.speed.first, opts.speed.second);
        const double kick = rng::uniform(0, 1.5);
        const int life = rng::randint(opts.life.first, opts.life.second);
        const Color c = rng::choice(colors);
        const double r = rng::uniform(opts.size.first, opts.size.second);
        items.push_back({.x = x,
                         .y = y,
                         .vx = std::cos(a) * sp,
                         .vy = std::sin(a) * sp - kick,
                         .g = opts.gravity,
                         .life = life,
                         .c = {c.r, c.g, c.b},
                         .r = r,
                         .max = life});
    }
}

void Particles::update() {
    for (ParticleRecord& p : items) {
        p.x += p.vx;
        p.y += p.vy;
        p.vy += p.g;
        p.vx *= 0.985;
    }
    age_and_drop(items);
}

void Particles::draw(Surface& surf) const {
    for (const ParticleRecord& p : items) {
        const double k = remaining(p);
        const int radius = std::max(1, to_int(p.r * (0.4 + 0.6 * k)));
        // Darker once less than half the life is left.
        const Color col = k >= 0.5 ? p.c : Color{to_int(p.c.r * 0.6), to_int(p.c.g * 0.6), to_int(p.c.b * 0.6)};
        draw::circle(surf, col, {double(to_int(p.x)), double(to_int(p.y))}, radius, 0);
    }
}

// ---- Floating texts -----------------------------------------------------------------------------

void FloatTexts::spawn(double x, double y, std::string_view text, FloatTextOpts opts) {
    items.push_back({.x = x, .y = y, .s = font(opts.size).render(text, opts.color), .life = opts.life,
                     .max = opts.life});
}

void FloatTexts::update() {
    for (FloatTextRecord& f : items) f.y -= 0.9;
    age_and_drop(items);
}

void FloatTexts::draw(Surface& surf) {
    for (FloatTextRecord& f : items) {
        // Fully opaque while 62.5 % of the life remains, then a linear fade.
        const int alpha = to_int(255 * std::min(1.0, 1.6 * remaining(f)));
        f.s.set_alpha(alpha);
        surf.blit(f.s, f.x - floor_div(f.s.get_width(), 2), f.y);
        f.s.set_alpha(std::nullopt);  // the stored image stays as rendered
    }
}

// ---- Rings --------------------------------------------------------------------------------------

namespace {

constexpr int RING_LAYER = 240;
constexpr int RING_CENTRE = RING_LAYER / 2;

Rect intersect(Rect a, Rect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The square of the layer an outline of this radius can touch, with a pixel to spare.
Rect ring_box(int radius) {
    const int r = std::max(0, radius) + 1;
    return intersect({RING_CENTRE - r, RING_CENTRE - r, 2 * r + 1, 2 * r + 1}, {0, 0, RING_LAYER, RING_LAYER});
}

// A square well inside the outline's inner edge, which the ring leaves transparent.
Rect ring_hole(int radius, int width) {
    const int q = radius - width - 1;
    if (q <= 2) return {};
    const int s = to_int(std::sqrt(q * q / 2.0)) - 1;
    return {RING_CENTRE - s, RING_CENTRE - s, 2 * s + 1, 2 * s + 1};
}

}  // namespace

void Rings::spawn(double x, double y, RingOpts opts) {
    items.push_back({.x = x,
                     .y = y,
                     .r = opts.r0,
                     .r1 = opts.r1,
                     .life = opts.life,
                     .max = opts.life,
                     .c = {opts.color.r, opts.color.g, opts.color.b},
                     .w = opts.width});
}

void Rings::update() {
    for (RingRecord& ring : items) {
        --ring.life;
        // The growth starts from a fixed 8 px whatever the spawn radius was.
        const double elapsed = 1 - double(ring.life) / ring.max;
        ring.r = 8 + (ring.r1 - 8) * elapsed;
    }
    std::erase_if(items, [](const RingRecord& ring) { return ring.life <= 0; });
}

void Rings::draw(Surface& surf) {
    if (!layer_) layer_.emplace(RING_LAYER, RING_LAYER, Surface::layer);
    for (const RingRecord& ring : items) {
        const double k = remaining(ring);
        const int a = to_int(150 * k);
        const int wd = std::max(1, to_int(ring.w * (0.5 + k)));
        if (a <= 0) continue;
        // Clearing and blitting only the part of the square the ring touches gives the pixels of a
        // whole-layer clear and blit, since the rest of the layer is transparent.
        layer_->fill({0, 0, 0, 0}, dirty_);
        const int radius = to_int(ring.r);
        draw::circle(*layer_, ring.c.with_alpha(a), {double(RING_CENTRE), double(RING_CENTRE)}, radius, wd);
        dirty_ = ring_box(radius);
        const int ox = to_int(ring.x - RING_CENTRE), oy = to_int(ring.y - RING_CENTRE);
        blit_around(surf, *layer_, ox + dirty_.x, oy + dirty_.y, dirty_, intersect(ring_hole(radius, wd), dirty_));
    }
}
