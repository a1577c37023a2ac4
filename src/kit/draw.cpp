// Primitives without anti-aliasing.
//
// Every primitive first collects the pixels it covers as horizontal spans (clipped to the target),
// then merges them and writes each covered pixel exactly once with the colour, alpha included.
// Positions become pixels through to_pixel (truncation toward zero). Sampling rules:
//   circle   pixel (x, y) with dx^2 + dy^2 < r^2 + r around the centre pixel: 2r + 1 across.
//   ellipse, rounded rect, arc: the pixel's centre (x + 0.5, y + 0.5) inside the shape, so the
//            shape fits its rectangle exactly.
//   polygon  integer points inside or on the boundary (its edges drawn as lines belong to it).
//   line     width 1: one pixel per column (or row) along the longer axis, both ends included;
//            wider: the integer points within width / 2 of the segment across it, butt ends.
// Outlines are the shape minus the same shape shrunk by the width, so they lie inside.
#include "kit/draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "kit/config.hpp"
#include "kit/pymath.hpp"

namespace draw {
namespace {

using i64 = int64_t;

struct Span {
    i64 y, x0, x1;  // x0..x1 inclusive
};

// Writes runs of pixels in one colour; the target's pixels are detached only once there is one.
class RunWriter {
public:
    RunWriter(Surface& s, Color c) : s_(s), v_(s.encode(c)), stride_(s.get_width()) {}
    void operator()(i64 y, i64 x0, i64 x1) {
        if (!px_) px_ = s_.mutable_pixels();
        std::fill(px_ + y * stride_ + x0, px_ + y * stride_ + x1 + 1, v_);
    }

private:
    Surface& s_;
    uint32_t v_;
    i64 stride_;
    uint32_t* px_ = nullptr;
};

// The set of pixels a primitive covers, clipped to the target's clip rectangle (or to a part of it).
class Coverage {
public:
    // The span buffer is reused from one primitive to the next (a nested one would just allocate).
    explicit Coverage(const Surface& s) : Coverage(s.get_clip()) {}
    explicit Coverage(Rect clip)
        : x0_(clip.x), y0_(clip.y), x1_(i64(clip.x) + clip.w - 1), y1_(i64(clip.y) + clip.h - 1),
          spans_(std::move(spare())) {
        spans_.clear();
    }
    ~Coverage() { spare() = std::move(spans_); }
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;

    i64 first_row(i64 y) const { return std::max(y0_, y); }
    i64 last_row(i64 y) const { return std::min(y1_, y); }
    i64 first_col(i64 x) const { return std::max(x0_, x); }
    i64 last_col(i64 x) const { return std::min(x1_, x); }

    void add(i64 y, i64 x0, i64 x1) {
        if (y < y0_ || y > y1_) return;
        x0 = first_col(x0);
        x1 = last_col(x1);
        if (x0 <= x1) spans_.push_back({y, x0, x1});
    }

    void write(Surface& s, Color c) {
        RunWriter write(s, c);
        each_run([&](const Span& run) { write(run.y, run.x0, run.x1); });
    }

    // The covered pixels as runs in row order, neighbouring and overlapping spans merged.
    template <class Visit>
    void each_run(Visit visit) {
        if (spans_.empty()) return;
        put_in_order();
        std::size_t i = 0;
        while (i < spans_.size()) {
            Span run = spans_[i++];
            while (i < spans_.size() && spans_[i].y == run.y && spans_[i].x0 <= run.x1 + 1)
                run.x1 = std::max(run.x1, spans_[i++].x1);
            visit(run);
        }
    }

private:
    static std::vector<Span>& spare() {
        thread_local std::vector<Span> buffer;
        return buffer;
    }
    static bool before(const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; }

    // Rows by counting over the rows the spans reach (spans come row by row per piece, so this is
    // linear), then each row by x. The buffers are kept for the next primitive.
    void put_in_order() {
        if (std::is_sorted(spans_.begin(), spans_.end(), before)) return;
        auto [top, bottom] = std::minmax_element(spans_.begin(), spans_.end(), [](auto& a, auto& b) { return a.y < b.y; });
        const i64 y0 = top->y;
        const std::size_t rows = std::size_t(bottom->y - y0 + 1);
        thread_local std::vector<std::size_t> row_start, next;
        thread_local std::vector<Span> ordered;
        row_start.assign(rows + 1, 0);
        for (const Span& sp : spans_) ++row_start[std::size_t(sp.y - y0) + 1];
        for (std::size_t y = 0; y < rows; ++y) row_start[y + 1] += row_start[y];
        ordered.resize(spans_.size());
        next.assign(row_start.begin(), row_start.end() - 1);
        for (const Span& sp : spans_) ordered[next[std::size_t(sp.y - y0)]++] = sp;
        for (std::size_t y = 0; y < rows; ++y)
            std::sort(ordered.begin() + long(row_start[y]), ordered.begin() + long(row_start[y + 1]), before);
        spans_.swap(ordered);
    }

    i64 x0_, y0_, x1_, y1_;  // the clip, inclusive
    std::vector<Span> spans_;
};

using Range = std::optional<std::pair<i64, i64>>;

// Pixel centres (x + 0.5) lying in [lo, hi].
Range centres_within(double lo, double hi) {
    i64 a = i64(std::ceil(lo - 0.5)), b = i64(std::floor(hi - 0.5));
    if (a > b) return std::nullopt;
    return std::pair{a, b};
}

// Row pieces of an outer shape minus an inner one (each a pixel range or none): at most two.
struct RowPieces {
    std::pair<i64, i64> piece[2];
    int count = 0;
};

RowPieces ring_row(Range outer, Range inner) {
    RowPieces out;
    if (!outer) return out;
    if (!inner || inner->first > outer->second || inner->second < outer->first) {
        out.piece[out.count++] = *outer;
        return out;
    }
    if (outer->first < inner->first) out.piece[out.count++] = {outer->first, inner->first - 1};
    if (inner->second < outer->second) out.piece[out.count++] = {inner->second + 1, outer->second};
    return out;
}

void add_ring_row(Coverage& cov, i64 y, Range outer, Range inner) {
    RowPieces pieces = ring_row(outer, inner);
    for (int i = 0; i < pieces.count; ++i) cov.add(y, pieces.piece[i].first, pieces.piece[i].second);
}

// --- circle -----------------------------------------------------------------------------------

// The largest m >= 0 with m^2 < k, or -1 when k <= 0.
i64 root_below(i64 k) {
    if (k <= 0) return -1;
    i64 m = i64(std::sqrt(double(k)));
    while (m > 0 && m * m >= k) --m;
    while ((m + 1) * (m + 1) < k) ++m;
    return m;
}

Range disc_row(i64 cx, i64 dy, i64 r) {
    if (r < 1) return std::nullopt;
    i64 m = root_below(r * r + r - dy * dy);
    if (m < 0) return std::nullopt;
    return std::pair{cx - m, cx + m};
}

// --- ellipse ----------------------------------------------------------------------------------

struct Oval {
    double cx, cy, rx, ry;
};

Oval oval_in(i64 x, i64 y, i64 w, i64 h) { return {x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0}; }

Range oval_row(const Oval& o, i64 y) {
    if (o.rx <= 0 || o.ry <= 0) return std::nullopt;
    double t = (y + 0.5 - o.cy) / o.ry;
    if (t < -1 || t > 1) return std::nullopt;
    double half = o.rx * std::sqrt(1 - t * t);
    return centres_within(o.cx - half, o.cx + half);
}

// --- rounded rectangle ------------------------------------------------------------------------

struct RoundRect {
    double x0, y0, x1, y1, radius;  // edges and corner radius
};

RoundRect round_rect(i64 x, i64 y, i64 w, i64 h, double radius) {
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2.0);
    return {double(x), double(y), double(x + w), double(y + h), radius};
}

Range round_rect_row(const RoundRect& r, i64 y) {
    double cy = y + 0.5;
    if (r.x1 <= r.x0 || cy < r.y0 || cy > r.y1) return std::nullopt;
    double dy = std::max({0.0, r.y0 + r.radius - cy, cy - (r.y1 - r.radius)});
    double half = std::sqrt(std::max(0.0, r.radius * r.radius - dy * dy));
    auto span = centres_within(r.x0 + r.radius - half, r.x1 - r.radius + half);
    if (!span) return span;
    return std::pair{std::max(span->first, i64(r.x0)), std::min(span->second, i64(r.x1) - 1)};
}

// --- lines ------------------------------------------------------------------------------------

struct Point {
    i64 x, y;
};

Point pixel_of(Vec2 v) { return {to_pixel(v.x), to_pixel(v.y)}; }

// floor(n / d) and ceil(n / d) for d > 0.
i64 div_floor(i64 n, i64 d) { return n / d - (n % d != 0 && n < 0); }
i64 div_ceil(i64 n, i64 d) { return n / d + (n % d != 0 && n > 0); }

// A one-pixel line between two points, both ends included, row by row. Along its longer axis it
// has one pixel per column (or row); across it the position is rounded, halves up, from its left
// end a on a flat line and from its top end a on a steep one:
//   flat  (|dx| >= |dy|): y = a.y + round((x - a.x) * dy / dx), so each row holds one run of columns;
//   steep (|dx| <  |dy|): x = a.x + round((y - a.y) * dx / dy), one pixel a row.
// Exact integer arithmetic: a steep line steps from row to row with a remainder; a flat line's run
// on a row starts where the rounded y reaches that row.
class LineRows {
public:
    LineRows(Point a, Point b) : a_(a), dx_(b.x - a.x), dy_(b.y - a.y), steep_(std::abs(dx_) < std::abs(dy_)) {
        // Steep lines run downwards, flat ones rightwards.
        if (steep_ ? dy_ < 0 : dx_ < 0) a_ = b, dx_ = -dx_, dy_ = -dy_;
    }

    // visit(y, x0, x1) for every row from first to last that the line reaches, top to bottom.
    template <class Visit>
    void each_row(i64 first, i64 last, Visit visit) const {
        first = std::max(first, std::min(a_.y, a_.y + dy_));
        last = std::min(last, std::max(a_.y, a_.y + dy_));
        if (first > last) return;
        if (steep_)
            steep_rows(first, last, visit);
        else
            flat_rows(first, last, visit);
    }

private:
    template <class Visit>
    void steep_rows(i64 first, i64 last, Visit visit) const {
        // x - a.x = floor((2 (y - a.y) dx + dy) / (2 dy)) = q, with remainder r in [0, 2 dy).
        const i64 d = 2 * dy_, step = 2 * dx_;  // |step| < d: one carry at most a row
        const i64 n = 2 * (first - a_.y) * dx_ + dy_;
        i64 q = div_floor(n, d), r = n - q * d;
        for (i64 y = first; y <= last; ++y) {
            visit(y, a_.x + q, a_.x + q);
            r += step;
            const i64 carry = i64(r >= d) - i64(r < 0);  // no branch: the carries come irregularly
            q += carry;
            r -= carry * d;
        }
    }

    // Row a.y + j (j counted away from a.y) holds the columns a.x + t with t in [start(j), start(j + 1)),
    // start(j) = ceil(((2j - 1) dx + tie) / (2 |dy|)); tie = 1 where dy < 0 keeps halves rounding up.
    template <class Visit>
    void flat_rows(i64 first, i64 last, Visit visit) const {
        if (dy_ == 0) return visit(a_.y, a_.x, a_.x + dx_);
        const i64 e = std::abs(dy_), tie = dy_ < 0 ? 1 : 0;
        auto start = [&](i64 j) { return div_ceil((2 * j - 1) * dx_ + tie, 2 * e); };
        for (i64 y = first; y <= last; ++y) {
            const i64 j = dy_ > 0 ? y - a_.y : a_.y - y;
            visit(y, a_.x + std::max<i64>(0, start(j)), a_.x + std::min(dx_, start(j + 1) - 1));
        }
    }

    Point a_;
    i64 dx_, dy_;
    bool steep_;
};

void add_thin_line(Coverage& cov, Point a, Point b) {
    LineRows(a, b).each_row(cov.first_row(a.y < b.y ? a.y : b.y), cov.last_row(a.y < b.y ? b.y : a.y),
                            [&](i64 y, i64 x0, i64 x1) { cov.add(y, x0, x1); });
}

// The x range of integer points where lo <= k * x + m <= hi (hi excluded when hi_open).
struct Interval {
    double lo, hi;
    bool lo_open, hi_open;
};

bool restrict_x(Interval& iv, double k, double m, double lo, double hi, bool hi_open) {
    if (std::abs(k) < 1e-12) return m >= lo && (hi_open ? m < hi : m <= hi);
    double a = (lo - m) / k, b = (hi - m) / k;
    bool a_open = false, b_open = hi_open;
    if (k < 0) std::swap(a, b), std::swap(a_open, b_open);
    if (a > iv.lo || (a == iv.lo && a_open)) iv.lo = a, iv.lo_open = a_open;
    if (b < iv.hi || (b == iv.hi && b_open)) iv.hi = b, iv.hi_open = b_open;
    return true;
}

Range integers_in(const Interval& iv) {
    double lo = iv.lo_open ? std::floor(iv.lo) + 1 : std::ceil(iv.lo);
    double hi = iv.hi_open ? std::ceil(iv.hi) - 1 : std::floor(iv.hi);
    if (lo > hi) return std::nullopt;
    return std::pair{i64(lo), i64(hi)};
}

void add_dot(Coverage& cov, Point c, double radius);

// Integer points p with 0 <= (p - a).u <= length and -w/2 <= (p - a).n < w/2, u along the segment.
void add_thick_line(Coverage& cov, Point a, Point b, int width) {
    double dx = double(b.x - a.x), dy = double(b.y - a.y), length = std::hypot(dx, dy);
    if (length == 0) return add_dot(cov, a, width / 2.0);  // a wide point
    double ux = dx / length, uy = dy / length;
    double nx = -uy, ny = ux, half = width / 2.0;
    // The same side gets the odd pixel whichever way the segment runs: the normal points to +x or +y.
    if ((std::abs(nx) >= std::abs(ny) ? nx : ny) < 0) nx = -nx, ny = -ny;
    i64 reach = width + 1;
    for (i64 y = cov.first_row(std::min(a.y, b.y) - reach); y <= cov.last_row(std::max(a.y, b.y) + reach); ++y) {
        double ry = double(y - a.y);
        Interval iv{-1e18, 1e18, false, false};
        bool along = restrict_x(iv, ux, -a.x * ux + ry * uy, 0, length, false);
        bool across = restrict_x(iv, nx, -a.x * nx + ry * ny, -half, half, true);
        if (!along || !across) continue;
        if (auto xs = integers_in(iv)) cov.add(y, xs->first, xs->second);
    }
}

// Integer points within radius of a centre point (round joints of wide polylines).
void add_dot(Coverage& cov, Point c, double radius) {
    for (i64 y = cov.first_row(c.y - i64(radius) - 1); y <= cov.last_row(c.y + i64(radius) + 1); ++y) {
        double dy = double(y - c.y), k = radius * radius - dy * dy;
        if (k < 0) continue;
        double half = std::sqrt(k);
        cov.add(y, c.x + i64(std::ceil(-half)), c.x + i64(std::floor(half)));
    }
}

void add_segment(Coverage& cov, Point a, Point b, int width) {
    if (width == 1)
        add_thin_line(cov, a, b);
    else
        add_thick_line(cov, a, b, width);
}

void add_polyline(Coverage& cov, bool closed, std::span<const Vec2> points, int width) {
    std::size_t n = points.size();
    if (n < 2 || width < 1) return;
    std::size_t segments = closed && n > 2 ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) add_segment(cov, pixel_of(points[i]), pixel_of(points[(i + 1) % n]), width);
    if (width <= 2) return;
    for (std::size_t i = 0; i < n; ++i) {
        bool end = !closed && (i == 0 || i == n - 1);
        if (!end) add_dot(cov, pixel_of(points[i]), width / 2.0);
    }
}

// --- polygon ----------------------------------------------------------------------------------

void add_polygon_fill(Coverage& cov, std::span<const Point> pts) {
    auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(), [](Point a, Point b) { return a.y < b.y; });
    std::vector<double> crossings;
    for (i64 y = cov.first_row(lo->y); y <= cov.last_row(hi->y); ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            Point a = pts[i], b = pts[(i + 1) % pts.size()];
            if (a.y == b.y) continue;
            if (a.y > b.y) std::swap(a, b);
            if (y < a.y || y >= b.y) continue;  // half-open so a shared vertex counts once
            crossings.push_back(a.x + double(y - a.y) * double(b.x - a.x) / double(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            cov.add(y, i64(std::ceil(crossings[i])), i64(std::floor(crossings[i + 1])));
    }
    for (std::size_t i = 0; i < pts.size(); ++i) add_thin_line(cov, pts[i], pts[(i + 1) % pts.size()]);
}

// Whether the points go once around a convex shape of some area, turning one way at every corner
// (repeated points and straight corners aside).
bool is_convex(std::span<const Point> pts) {
    thread_local std::vector<Point> edges;
    edges.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.x != b.x || a.y != b.y) edges.push_back({b.x - a.x, b.y - a.y});
    }
    int turn = 0, downs_and_ups = 0;
    i64 last_dy = 0;
    for (const Point& e : edges)
        if (e.y != 0) last_dy = e.y;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Point e = edges[i], f = edges[(i + 1) % edges.size()];
        const i64 cross = e.x * f.y - e.y * f.x;
        if (cross == 0) {
            if (e.x * f.x + e.y * f.y <= 0) return false;  // doubles back
        } else if (turn == 0) {
            turn = cross > 0 ? 1 : -1;
        } else if ((cross > 0 ? 1 : -1) != turn) {
            return false;
        }
        if (e.y != 0) {
            downs_and_ups += (e.y > 0) != (last_dy > 0);
            last_dy = e.y;
        }
    }
    return turn != 0 && downs_and_ups == 2;  // one way round, not two
}

// A convex polygon covers on each row exactly the pixels from the leftmost to the rightmost pixel
// of its edges' lines there: a line pixel lies within half a pixel of the edge, so the lines reach
// the integer points inside from both sides and leave no gap between. Rows first..last of it.
std::span<const std::pair<i64, i64>> convex_rows(std::span<const Point> pts, i64 first, i64 last) {
    thread_local std::vector<std::pair<i64, i64>> rows;  // leftmost and rightmost line pixel
    rows.assign(std::size_t(last - first + 1), {std::numeric_limits<i64>::max(), std::numeric_limits<i64>::min()});
    for (std::size_t i = 0; i < pts.size(); ++i)
        LineRows(pts[i], pts[(i + 1) % pts.size()]).each_row(first, last, [&](i64 y, i64 x0, i64 x1) {
            auto& [lo, hi] = rows[std::size_t(y - first)];
            lo = std::min(lo, x0);
            hi = std::max(hi, x1);
        });
    return rows;
}

// The rows of the points' polygon within clip.
std::pair<i64, i64> rows_within(Rect clip, std::span<const Point> pts) {
    auto [top, bottom] = std::minmax_element(pts.begin(), pts.end(), [](Point a, Point b) { return a.y < b.y; });
    return {std::max<i64>(top->y, clip.y), std::min<i64>(bottom->y, i64(clip.y) + clip.h - 1)};
}

template <class Visit>
void convex_fill_runs(Rect clip, std::span<const Point> pts, Visit visit) {
    const auto [first, last] = rows_within(clip, pts);
    if (first > last) return;
    const auto rows = convex_rows(pts, first, last);
    for (i64 y = first; y <= last; ++y) {
        const auto [lo, hi] = rows[std::size_t(y - first)];
        const i64 x0 = std::max<i64>(lo, clip.x), x1 = std::min<i64>(hi, i64(clip.x) + clip.w - 1);
        if (x0 <= x1) visit(y, x0, x1);
    }
}

std::span<const Point> pixels_of(std::span<const Vec2> points) {
    thread_local std::vector<Point> pts;
    pts.clear();
    for (Vec2 v : points) pts.push_back(pixel_of(v));
    return pts;
}

// The runs a filled polygon covers within clip, in row order: visit(y, x0, x1).
template <class Visit>
void fill_runs(Rect clip, std::span<const Point> pts, bool general_only, Visit visit) {
    if (!general_only && is_convex(pts)) return convex_fill_runs(clip, pts, visit);
    Coverage cov(clip);
    add_polygon_fill(cov, pts);
    cov.each_run([&](const Span& run) { visit(run.y, run.x0, run.x1); });
}

// --- arc --------------------------------------------------------------------------------------

// [start, stop] with stop brought to at most one turn after start; nullopt for non-finite angles.
std::optional<std::pair<double, double>> arc_range(double start, double stop) {
    if (!std::isfinite(start) || !std::isfinite(stop)) return std::nullopt;
    if (stop < start) stop = start + py_mod(stop - start, TAU);
    if (stop - start > TAU) stop = start + TAU;
    return std::pair{start, stop};
}

}  // namespace

void circle(Surface& s, Color c, Vec2 center, double radius, int width) {
    if (width < 0) return;
    Coverage cov(s);
    Point p = pixel_of(center);
    i64 r = to_pixel(radius);
    i64 inner = width == 0 ? 0 : r - width;
    for (i64 y = cov.first_row(p.y - r); y <= cov.last_row(p.y + r); ++y)
        add_ring_row(cov, y, disc_row(p.x, y - p.y, r), disc_row(p.x, y - p.y, inner));
    cov.write(s, c);
}

void ellipse(Surface& s, Color c, Rect r, int width) {
    if (width < 0 || r.w <= 0 || r.h <= 0) return;
    Coverage cov(s);
    Oval outer = oval_in(r.x, r.y, r.w, r.h);
    std::optional<Oval> inner;
    if (width > 0 && 2 * i64(width) < r.w && 2 * i64(width) < r.h)
        inner = oval_in(i64(r.x) + width, i64(r.y) + width, i64(r.w) - 2 * width, i64(r.h) - 2 * width);
    for (i64 y = cov.first_row(r.y); y <= cov.last_row(i64(r.y) + r.h - 1); ++y)
        add_ring_row(cov, y, oval_row(outer, y), inner ? oval_row(*inner, y) : std::nullopt);
    cov.write(s, c);
}

void rect(Surface& s, Color c, Rect r, int width, int border_radius) {
    if (width < 0 || r.w <= 0 || r.h <= 0) return;
    Coverage cov(s);
    RoundRect outer = round_rect(r.x, r.y, r.w, r.h, std::max(0, border_radius));
    std::optional<RoundRect> inner;
    if (width > 0 && 2 * i64(width) < r.w && 2 * i64(width) < r.h)
        inner = round_rect(i64(r.x) + width, i64(r.y) + width, i64(r.w) - 2 * width, i64(r.h) - 2 * width,
                           outer.radius - width);
    for (i64 y = cov.first_row(r.y); y <= cov.last_row(i64(r.y) + r.h - 1); ++y)
        add_ring_row(cov, y, round_rect_row(outer, y), inner ? round_rect_row(*inner, y) : std::nullopt);
    cov.write(s, c);
}

void polygon(Surface& s, Color c, std::span<const Vec2> points, int width) {
    if (width < 0 || points.size() < 3) return;
    if (width == 0) {
        RunWriter write(s, c);
        return fill_runs(s.get_clip(), pixels_of(points), false, write);
    }
    Coverage cov(s);
    add_polyline(cov, true, points, width);
    cov.write(s, c);
}

bool polygon_rows(Rect clip, std::span<const Vec2> points, RowRuns& out) {
    out.rows.clear();
    if (points.size() < 3 || clip.w <= 0 || clip.h <= 0) return true;
    const std::span<const Point> pts = pixels_of(points);
    const auto [first, last] = rows_within(clip, pts);
    if (first > last) return true;
    out.first = int(first);
    out.rows.assign(std::size_t(last - first + 1), {clip.right(), clip.x - 1});  // nothing
    bool one_run_a_row = true;
    auto put = [&](i64 y, i64 x0, i64 x1) {
        auto& row = out.rows[std::size_t(y - first)];
        one_run_a_row &= row.first > row.second;
        row = {int(x0), int(x1)};
    };
    fill_runs(clip, pts, false, put);
    if (!one_run_a_row) out.rows.clear();
    return one_run_a_row;
}

namespace plain {
void polygon_runs(Rect clip, std::span<const Vec2> points, std::vector<Run>& out) {
    if (points.size() < 3 || clip.w <= 0 || clip.h <= 0) return;
    fill_runs(clip, pixels_of(points), true, [&](i64 y, i64 x0, i64 x1) { out.push_back({int(y), int(x0), int(x1)}); });
}
}  // namespace plain

void line(Surface& s, Color c, Vec2 a, Vec2 b, int width) {
    Vec2 pts[] = {a, b};
    lines(s, c, false, pts, width);
}

void lines(Surface& s, Color c, bool closed, std::span<const Vec2> points, int width) {
    Coverage cov(s);
    add_polyline(cov, closed, points, width);
    cov.write(s, c);
}

void arc(Surface& s, Color c, Rect r, double start, double stop, int width) {
    auto range = arc_range(start, stop);
    if (!range || width < 1 || r.w <= 0 || r.h <= 0) return;
    Coverage cov(s);
    Oval outer = oval_in(r.x, r.y, r.w, r.h);
    std::optional<Oval> inner;
    if (2 * i64(width) < r.w && 2 * i64(width) < r.h)
        inner = oval_in(i64(r.x) + width, i64(r.y) + width, i64(r.w) - 2 * width, i64(r.h) - 2 * width);
    auto [from, to] = *range;
    // From 0 to pi, the upper half, as the painters draw it: the angle test passes for every pixel
    // whose centre is not below the centre line and for no other, so no pixel needs its atan2.
    const bool upper_half = from == 0 && to == PI;
    auto in_range = [&](i64 x, i64 y) {
        // Anticlockwise on screen: y is flipped; the angle is that of the ellipse's parameter.
        double a = std::atan2(-(y + 0.5 - outer.cy) / outer.ry, (x + 0.5 - outer.cx) / outer.rx);
        return from + py_mod(a - from, TAU) <= to;
    };
    for (i64 y = cov.first_row(r.y); y <= cov.last_row(i64(r.y) + r.h - 1); ++y) {
        RowPieces pieces = ring_row(oval_row(outer, y), inner ? oval_row(*inner, y) : std::nullopt);
        if (upper_half) {
            if (y + 0.5 <= outer.cy)
                for (int i = 0; i < pieces.count; ++i) cov.add(y, pieces.piece[i].first, pieces.piece[i].second);
            continue;
        }
        for (int i = 0; i < pieces.count; ++i) {
            i64 x0 = cov.first_col(pieces.piece[i].first);
            i64 x1 = cov.last_col(pieces.piece[i].second);
            // Consecutive pixels within the angles become one span.
            i64 run = -1;
            for (i64 x = x0; x <= x1 + 1; ++x) {
                bool inside = x <= x1 && in_range(x, y);
                if (inside && run < 0) run = x;
                if (!inside && run >= 0) cov.add(y, run, x - 1), run = -1;
            }
        }
    }
    cov.write(s, c);
}

}  // namespace draw
