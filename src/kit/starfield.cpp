// The star background: three layers of dots drifting left at shares of the world speed, wrapping
// at the left edge only, and now and then a shooting star with a four-dot fading trail.
#include "kit/starfield.hpp"

#include <algorithm>
#include <cmath>

#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"

namespace {

constexpr double STAR_SKY = GY - 120;  // stars live in rows 0 to 440
constexpr double WRAP_LEFT = -6;
constexpr double WRAP_TO = W + 6;
constexpr Color TRAIL_COLOR{200, 230, 255};

// A filled disc as horizontal runs relative to its centre, taken from draw::circle itself so the
// star dots keep the primitive's exact shape while being written as plain row spans.
struct Span {
    int dy, dx0, dx1;  // dx0..dx1 inclusive
};

std::vector<Span> disc_spans(int radius) {
    const int side = 2 * radius + 5, c = radius + 2;
    Surface probe(side, side, Surface::layer);
    draw::circle(probe, {255, 255, 255, 255}, {double(c), double(c)}, radius, 0);
    std::vector<Span> spans;
    for (int y = 0; y < side; ++y) {
        int x0 = side, x1 = -1;
        for (int x = 0; x < side; ++x)
            if (probe.get_at(x, y).a != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        if (x1 >= 0) spans.push_back({y - c, x0 - c, x1 - c});
    }
    return spans;
}

const std::vector<Span>& spans_for(int radius) {
    static const std::array<std::vector<Span>, 4> by_radius{disc_spans(0), disc_spans(1), disc_spans(2),
                                                            disc_spans(3)};
    return by_radius[std::size_t(radius)];
}

// The disc's runs within `clip` of the pixels of a surface whose rows lie `stride` apart.
void fill_disc(uint32_t* pixels, int stride, Rect clip, const std::vector<Span>& spans, int cx, int cy, uint32_t px) {
    for (const Span& s : spans) {
        const int y = cy + s.dy;
        if (y < clip.y || y >= clip.bottom()) continue;
        const int x0 = std::max(clip.x, cx + s.dx0), x1 = std::min(clip.right() - 1, cx + s.dx1);
        if (x0 > x1) continue;
        uint32_t* row = pixels + std::size_t(y) * stride;
        std::fill(row + x0, row + x1 + 1, px);
    }
}

}  // namespace

StarField::StarField() {
    for (const StarLayerSpec& spec : LAYERS) {
        StarLayerRecord layer{&spec, {}};
        layer.stars.reserve(std::size_t(spec.n));
        for (int i = 0; i < spec.n; ++i) {
            StarRecord s{};
            s.x = rng::uniform(0, W);
            s.y = rng::uniform(0, STAR_SKY);
            s.tw = rng::uniform(0.6, 1.0);
            s.ph = rng::uniform(0, TAU);
            layer.stars.push_back(s);
        }
        layers.push_back(std::move(layer));
    }
    // Each trail dot is drawn fully opaque once; a surface alpha gives it the trail's fade, which
    // blends exactly as a dot painted with that alpha would.
    for (int i = 0; i < 4; ++i) {
        trail_dots_[std::size_t(i)] = Surface(8, 8, Surface::layer);
        draw::circle(trail_dots_[std::size_t(i)], TRAIL_COLOR, {4.0, 4.0}, std::max(1, 4 - i), 0);
    }
}

void StarField::update(double world_speed) {
    for (StarLayerRecord& layer : layers) {
        const double d = layer.cfg->spd * world_speed;
        for (StarRecord& s : layer.stars) {
            s.x -= d;
            if (s.x < WRAP_LEFT) {  // the overshoot is dropped
                s.x = WRAP_TO;
                s.y = rng::uniform(0, STAR_SKY);
            }
        }
    }

    if (rng::random() < 0.01) {
        ShootingStarRecord s{};
        s.x = rng::uniform(W * 0.35, W);
        s.y = rng::uniform(10, 190);
        s.vx = -rng::uniform(10, 16);
        s.vy = rng::uniform(3.0, 6.5);
        s.life = rng::randint(26, 44);
        s.max = s.life;
        shooting.push_back(s);
    }

    for (ShootingStarRecord& s : shooting) {
        s.x += s.vx;
        s.y += s.vy;
        --s.life;
    }
    std::erase_if(shooting, [](const ShootingStarRecord& s) { return s.life <= 0 || s.x < -80; });
}

void StarField::draw(Surface& surf, int t) const {
    const Rect clip = surf.get_clip();
    uint32_t* pixels = surf.mutable_pixels();  // detached once for all the dots
    for (const StarLayerRecord& layer : layers) {
        const StarLayerSpec& spec = *layer.cfg;
        const std::vector<Span>& spans = spans_for(spec.size);
        for (const StarRecord& s : layer.stars) {
            const double k = s.tw * (0.72 + 0.28 * std::sin(t * 0.06 + s.ph));
            const Color c{to_int(spec.col.r * k), to_int(spec.col.g * k), to_int(spec.col.b * k)};
            fill_disc(pixels, surf.get_width(), clip, spans, to_int(s.x), to_int(s.y), surf.encode(c));
        }
    }

    for (const ShootingStarRecord& s : shooting) {
        const double k = double(s.life) / s.max;
        for (int i = 0; i < 4; ++i) {
            const int a = to_int(220 * k * (1 - i / 4.0));
            const int px = to_int(s.x - s.vx * i * 0.9), py = to_int(s.y - s.vy * i * 0.9);
            Surface dot = trail_dots_[std::size_t(i)].copy();  // shares the pixels
            dot.set_alpha(a);
            surf.blit(dot, px - 4, py - 4);
        }
    }
}
