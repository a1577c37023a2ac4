// The headlight beam: 23 translucent slices of a 30-degree cone, fading with the distance from the
// lamp, as if painted on a 960 x 1180 layer (the origin at its column 0, row BEAM_CY) and blended
// onto the target in one blit.
//
// The layer itself is never painted. The slices' pixels are worked out as runs, clipped to the
// layer and to the part of it that lands on the target; on each row the farther slice keeps the
// pixels two slices share, as it would on the layer; and the pieces, one colour each, are blended
// straight onto the target with the blit's arithmetic. The work follows the cone's visible area.
// The pieces are kept, so a beam that keeps its angle and its place (a rover driving on the level)
// only blends them again.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/pixel_rows.hpp"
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

struct Slice {
    Vec2 corners[4];  // layer pixels
    Color color;
};

// The slices that are drawn (the farthest has alpha 0), nearest first.
struct Cone {
    std::array<Slice, SLICES> slices;
    int count = 0;
};

Cone cone_at(double ang) {
    const double cy = BEAM_CY;
    const double half = std::tan(30.0 * PI / 180.0);
    const double c = std::cos(ang);
    const double s = std::sin(ang);
    Cone cone;
    for (int i = 0; i < SLICES; ++i) {
        const double k0 = i / double(SLICES);
        const double k1 = (i + 1) / double(SLICES);
        const int a = to_int(OPACITY * std::pow(1.0 - (k0 + k1) * 0.5, FALL_OFF));
        if (a <= 0) continue;
        const double x0 = k0 * LENGTH, x1 = k1 * LENGTH;
        const double h0 = x0 * half, h1 = x1 * half;
        Slice& slice = cone.slices[std::size_t(cone.count++)];
        slice = {{{x0, cy - h0}, {x1, cy - h1}, {x1, cy + h1}, {x0, cy + h0}}, BEAM_COLOR.with_alpha(a)};
        for (Vec2& p : slice.corners) {
            const double dx = p.x, dy = p.y - cy;
            p = {dx * c - dy * s, cy + dx * s + dy * c};
        }
    }
    return cone;
}

using pixel_rows::ColorRun;

// Where the pieces go: a layer pixel (x, y) lands at pixel (ox + x, oy + y) of a target `stride` wide.
struct Placement {
    int ox, oy, stride;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Appends to out the pixels of a slice's rows outside its farther neighbour's (none for the last
// slice), as pieces of argb at their offsets in the target's pixels.
void append_outside(const draw::RowRuns& slice, const draw::RowRuns* later, Placement at, uint32_t argb,
                    std::vector<ColorRun>& out) {
    const int later_first = later ? later->first : 0;
    const int later_rows = later ? int(later->rows.size()) : 0;
    for (std::size_t k = 0; k < slice.rows.size(); ++k) {
        const auto [x0, x1] = slice.rows[k];
        if (x0 > x1) continue;
        const int y = slice.first + int(k), j = y - later_first;
        const auto [l0, l1] = j >= 0 && j < later_rows ? later->rows[std::size_t(j)] : std::pair{x1 + 1, x0 - 1};
        const int row = (at.oy + y) * at.stride + at.ox;
        if (l0 > l1 || l1 < x0 || l0 > x1) {
            out.push_back({row + x0, x1 - x0 + 1, argb});
            continue;
        }
        if (x0 < l0) out.push_back({row + x0, l0 - x0, argb});
        if (l1 < x1) out.push_back({row + l1 + 1, x1 - l1, argb});
    }
}

// The cone at one angle and place on a target of one size, as pieces of one colour, each at its
// offset in the target's pixels.
class ConePieces {
public:
    bool holds(double ang, Placement at, Rect clip) const {
        return made_for_ && made_for_->ang == ang && made_for_->at == at && made_for_->clip == clip;
    }

    // clip is the part of the layer on the target.
    void make(double ang, Placement at, Rect clip) {
        made_for_.reset();  // until the pieces below are complete
        pieces_.clear();
        const Cone cone = cone_at(ang);
        // Each slice covers one run a row: it is convex, or, at a non-finite angle, one pixel.
        for (int i = 0; i < cone.count; ++i)
            if (!draw::polygon_rows(clip, cone.slices[i].corners, rows_[i]))
                throw std::logic_error("a headlight slice with two runs on a row");
        // A slice's pixels lie within two pixels of its own 37.5 px stretch of the axis, so only
        // neighbours share pixels, and the nearer one gives them up. (A non-finite angle puts
        // every slice on one pixel, which the farthest keeps all the same.)
        for (int i = 0; i < cone.count; ++i) {
            const Color c = cone.slices[i].color;
            append_outside(rows_[i], i + 1 < cone.count ? &rows_[i + 1] : nullptr, at, pack_argb(c.r, c.g, c.b, c.a),
                           pieces_);
        }
        made_for_ = Key{ang, at, clip};
    }

    std::span<const ColorRun> pieces() const { return pieces_; }

private:
    struct Key {
        double ang;
        Placement at;
        Rect clip;
    };
    std::optional<Key> made_for_;
    std::array<draw::RowRuns, SLICES> rows_;  // per slice
    std::vector<ColorRun> pieces_;
};

// Onto a layer the pieces take the blit's general blend, from a row holding each one's colour.
void blend_onto_layer(uint32_t* px, std::span<const ColorRun> pieces) {
    static std::vector<uint32_t> source(BEAM_W);
    for (const ColorRun& p : pieces) {
        std::fill_n(source.begin(), p.n, p.argb);
        pixel_rows::blend_onto_layer(px + p.x0, source.data(), p.n, 255);
    }
}

}  // namespace

void paint_beam_cone(Surface& layer, double ang) {
    const Cone cone = cone_at(ang);
    for (int i = 0; i < cone.count; ++i) draw::polygon(layer, cone.slices[i].color, cone.slices[i].corners);
}

void draw_beam(Surface& surf, double hx, double hy, double ang) {
    static ConePieces cone;
    const int ox = to_pixel(hx);
    const int oy = to_pixel(hy - BEAM_CY);
    // The part of the layer that would land within the target's clip, in layer pixels.
    const Rect target = surf.get_clip();
    const Rect clip = Rect{0, 0, BEAM_W, BEAM_H}.clip({target.x - ox, target.y - oy, target.w, target.h});
    if (clip.w <= 0 || clip.h <= 0) return;
    const Placement at{ox, oy, surf.get_width()};
    if (!cone.holds(ang, at, clip)) cone.make(ang, at, clip);
    const std::span<const ColorRun> pieces = cone.pieces();
    if (pieces.empty()) return;
    uint32_t* px = surf.mutable_pixels();
    if (surf.has_alpha())
        blend_onto_layer(px, pieces);
    else
        pixel_rows::blend_runs_onto_opaque(px, pieces.data(), int(pieces.size()));
}
