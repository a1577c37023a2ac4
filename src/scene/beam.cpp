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

Rect overlap(Rect a, Rect b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

using pixel_rows::ColorRun;

using Runs = std::span<const draw::Run>;

// Appends to out the pixels of `row` (runs of one row, in order) outside `later` (likewise), in argb.
void append_outside(Runs row, Runs later, int dx, uint32_t argb, std::vector<ColorRun>& out) {
    std::size_t k = 0;
    for (const draw::Run& run : row) {
        int from = run.x0;
        for (; k < later.size() && later[k].x0 <= run.x1; ++k) {
            if (later[k].x1 < from) continue;
            if (later[k].x0 > from) out.push_back({dx + from, later[k].x0 - from, argb});
            from = later[k].x1 + 1;
            if (later[k].x1 > run.x1) break;  // it may reach into the next run too
        }
        if (from <= run.x1) out.push_back({dx + from, run.x1 - from + 1, argb});
    }
}

// The runs of one row, taken from the front of a slice's runs (in row order).
Runs take_row(std::span<const draw::Run>& runs, int y) {
    std::size_t n = 0;
    while (n < runs.size() && runs[n].y == y) ++n;
    const Runs row = runs.first(n);
    runs = runs.subspan(n);
    return row;
}

// The cone at one angle and place on a target of one size, as pieces of one colour on its rows.
class ConePieces {
public:
    struct Row {
        int y;
        std::size_t begin, count;
    };

    // (ox, oy) is where the layer's top left lands; clip the part of the layer on the target.
    bool holds(double ang, int ox, int oy, Rect clip) const {
        return made_for_ && made_for_->ang == ang && made_for_->ox == ox && made_for_->oy == oy &&
               made_for_->clip == clip;
    }

    void make(double ang, int ox, int oy, Rect clip) {
        made_for_.reset();  // until the pieces below are complete
        pieces_.clear();
        rows_.clear();
        const Cone cone = cone_at(ang);
        std::array<uint32_t, SLICES> colors{};
        for (int i = 0; i < cone.count; ++i) {
            runs_[i].clear();
            draw::polygon_runs(clip, cone.slices[i].corners, runs_[i]);
            const Color c = cone.slices[i].color;
            colors[i] = pack_argb(c.r, c.g, c.b, c.a);
        }
        // A slice's pixels lie within two pixels of its own 37.5 px stretch of the axis, so only
        // neighbours share pixels, and the nearer one gives them up. (A non-finite angle puts
        // every slice on one pixel, which the farthest keeps all the same.)
        std::array<std::span<const draw::Run>, SLICES> left;
        for (int i = 0; i < cone.count; ++i) left[i] = runs_[i];
        for (int y = clip.y; y < clip.bottom(); ++y) {
            const std::size_t begin = pieces_.size();
            Runs row = take_row(left[0], y);
            for (int i = 0; i < cone.count; ++i) {
                const Runs next_row = i + 1 < cone.count ? take_row(left[i + 1], y) : Runs{};
                append_outside(row, next_row, ox, colors[i], pieces_);
                row = next_row;
            }
            if (pieces_.size() > begin) rows_.push_back({oy + y, begin, pieces_.size() - begin});
        }
        made_for_ = Key{ang, ox, oy, clip};
    }

    std::span<const Row> rows() const { return rows_; }
    std::span<const ColorRun> pieces(const Row& row) const { return {pieces_.data() + row.begin, row.count}; }

private:
    struct Key {
        double ang;
        int ox, oy;
        Rect clip;
    };
    std::optional<Key> made_for_;
    std::array<std::vector<draw::Run>, SLICES> runs_;  // per slice, in row order
    std::vector<ColorRun> pieces_;
    std::vector<Row> rows_;
};

// Onto a layer the pieces take the blit's general blend, from a row holding each one's colour.
void blend_onto_layer(uint32_t* d, std::span<const ColorRun> pieces) {
    static std::vector<uint32_t> source(BEAM_W);
    for (const ColorRun& p : pieces) {
        std::fill_n(source.begin(), p.n, p.argb);
        pixel_rows::blend_onto_layer(d + p.x0, source.data(), p.n, 255);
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
    // The part of the layer that would land on the target, in layer pixels.
    const Rect clip = overlap({0, 0, BEAM_W, BEAM_H}, {-ox, -oy, surf.get_width(), surf.get_height()});
    if (clip.w <= 0 || clip.h <= 0) return;
    if (!cone.holds(ang, ox, oy, clip)) cone.make(ang, ox, oy, clip);
    for (const ConePieces::Row& row : cone.rows()) {
        uint32_t* d = surf.row(row.y);
        const std::span<const ColorRun> pieces = cone.pieces(row);
        if (surf.has_alpha())
            blend_onto_layer(d, pieces);
        else
            pixel_rows::blend_runs_onto_opaque(d, pieces.data(), int(pieces.size()));
    }
}
