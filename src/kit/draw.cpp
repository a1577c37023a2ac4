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

// The set of pixels a primitive covers, clipped to the target.
class Coverage {
public:
    // The span buffer is reused from one primitive to the next (a nested one would just allocate).
    explicit Coverage(const Surface& s) : w_(s.get_width()), h_(s.get_height()), spans_(std::move(spare())) {
        spans_.clear();
    }
    ~Coverage() { spare() = std::move(spans_); }
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;

    i64 first_row(i64 y) const { return std::max<i64>(0, y); }
    i64 last_row(i64 y) const { return std::min<i64>(h_ - 1, y); }
    i64 width() const { return w_; }

    void add(i64 y, i64 x0, i64 x1) {
        if (y < 0 || y >= h_) return;
        x0 = std::max<i64>(x0, 0);
        x1 = std::min<i64>(x1, w_ - 1);
        if (x0 <= x1) spans_.push_back({y, x0, x1});
    }

    void write(Surface& s, Color c) {
        if (spans_.empty()) return;
        put_in_order();
        uint32_t v = s.encode(c);
        uint32_t* px = s.mutable_pixels();
        std::size_t i = 0;
        while (i < spans_.size()) {
            Span run = spans_[i++];
            while (i < spans_.size() && spans_[i].y == run.y && spans_[i].x0 <= run.x1 + 1)
                run.x1 = std::max(run.x1, spans_[i++].x1);
            std::fill(px + run.y * w_ + run.x0, px + run.y * w_ + run.x1 + 1, v);
        }
    }

private:
    static std::vector<Span>& spare() {
        thread_local std::vector<Span> buffer;
        return buffer;
    }
    static bool before(const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; }

    // Rows by counting (spans come row by row per piece, so this is linear), then each row by x.
    void put_in_order() {
        if (std::is_sorted(spans_.begin(), spans_.end(), before)) return;
        std::vector<std::size_t> row_start(std::size_t(h_) + 1, 0);
        for (const Span& sp : spans_) ++row_start[std::size_t(sp.y) + 1];
        for (std::size_t y = 0; y < std::size_t(h_); ++y) row_start[y + 1] += row_start[y];
        std::vector<Span> ordered(spans_.size());
        std::vector<std::size_t> next(row_start.begin(), row_start.end() - 1);
        for (const Span& sp : spans_) ordered[next[std::size_t(sp.y)]++] = sp;
        for (std::size_t y = 0; y < std::size_t(h_); ++y)
            std::sort(ordered.begin() + long(row_start[y]), ordered.begin() + long(row_start[y + 1]), before);
        spans_.swap(ordered);
    }

    int w_, h_;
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

// round(n / d) for d > 0, halves rounded up.
i64 round_div(i64 n, i64 d) {
    i64 num = 2 * n + d, den = 2 * d, q = num / den;
    return (num % den != 0 && num < 0) ? q - 1 : q;
}

void add_thin_line(Coverage& cov, Point a, Point b) {
    i64 dx = b.x - a.x, dy = b.y - a.y;
    if (std::abs(dx) >= std::abs(dy)) {
        if (dx < 0) std::swap(a, b), dx = -dx, dy = -dy;
        if (dx == 0) return cov.add(a.y, a.x, a.x);
        i64 x_first = std::max<i64>(a.x, 0), x_last = std::min<i64>(b.x, cov.width() - 1);
        // One pixel per column; neighbouring columns on the same row become one span.
        i64 run_start = x_first, run_y = 0;
        for (i64 x = x_first; x <= x_last; ++x) {
            i64 y = a.y + round_div((x - a.x) * dy, dx);
            if (x == x_first) run_y = y;
            if (y != run_y) {
                cov.add(run_y, run_start, x - 1);
                run_start = x, run_y = y;
            }
        }
        if (x_first <= x_last) cov.add(run_y, run_start, x_last);
    } else {
        if (dy < 0) std::swap(a, b), dx = -dx, dy = -dy;
        for (i64 y = cov.first_row(a.y); y <= cov.last_row(b.y); ++y) {
            i64 x = a.x + round_div((y - a.y) * dx, dy);
            cov.add(y, x, x);
        }
    }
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

void add_polygon_fill(Coverage& cov, std::span<const Vec2> points) {
    std::vector<Point> pts;
    pts.reserve(points.size());
    for (Vec2 v : points) pts.push_back(pixel_of(v));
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
    Coverage cov(s);
    if (width == 0)
        add_polygon_fill(cov, points);
    else
        add_polyline(cov, true, points, width);
    cov.write(s, c);
}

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
    auto in_range = [&](i64 x, i64 y) {
        // Anticlockwise on screen: y is flipped; the angle is that of the ellipse's parameter.
        double a = std::atan2(-(y + 0.5 - outer.cy) / outer.ry, (x + 0.5 - outer.cx) / outer.rx);
        return from + py_mod(a - from, TAU) <= to;
    };
    for (i64 y = cov.first_row(r.y); y <= cov.last_row(i64(r.y) + r.h - 1); ++y) {
        RowPieces pieces = ring_row(oval_row(outer, y), inner ? oval_row(*inner, y) : std::nullopt);
        for (int i = 0; i < pieces.count; ++i) {
            i64 x0 = std::max<i64>(pieces.piece[i].first, 0);
            i64 x1 = std::min<i64>(pieces.piece[i].second, cov.width() - 1);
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
