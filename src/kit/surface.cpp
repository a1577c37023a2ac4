// Surfaces: fill, multiply, blits and copies over one pixel format (ARGB8888, straight alpha).
//
// Blending arithmetic, exact to the nearest integer:
//   div255(v)       = round(v / 255) for 0 <= v <= 65025, as (t + (t >> 8)) >> 8 with t = v + 128.
//   multiply        = div255(a * b) per channel, so 255 keeps a channel and 0 clears it.
//   source alpha    = div255(pixel alpha * surface alpha) when the surface has an alpha.
//   onto opaque     = div255(s * sa + d * (255 - sa)), alpha stays 255.
//   onto a layer    = Porter-Duff "over" on straight alpha, each result rounded to nearest:
//                     A = sa * 255 + da * (255 - sa);  alpha = round(A / 255);
//                     channel = round((s * sa * 255 + d * da * (255 - sa)) / A).
// Each row loop below is branch-light so the compiler can vectorise it.
#include "kit/surface.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr uint32_t div255(uint32_t v) {
    uint32_t t = v + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr int clamp_channel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The clipped overlap of a source area placed at (dx, dy) on a target of tw x th.
struct BlitRegion {
    int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

BlitRegion clip_blit(int tw, int th, int sw, int sh, double x, double y, Rect area) {
    // Clip the source area to the source.
    long ax0 = std::max(0, area.x), ay0 = std::max(0, area.y);
    long ax1 = std::min<long>(sw, long(area.x) + area.w), ay1 = std::min<long>(sh, long(area.y) + area.h);
    if (ax1 <= ax0 || ay1 <= ay0) return {};
    // The target position of the clipped area's top left.
    long px = long(to_pixel(x)) + (ax0 - area.x);
    long py = long(to_pixel(y)) + (ay0 - area.y);
    long x0 = std::max(0L, px), y0 = std::max(0L, py);
    long x1 = std::min<long>(tw, px + (ax1 - ax0)), y1 = std::min<long>(th, py + (ay1 - ay0));
    if (x1 <= x0 || y1 <= y0) return {};
    return {int(ax0 + (x0 - px)), int(ay0 + (y0 - py)), int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

// --- row kernels ------------------------------------------------------------------------------

// Source alpha of each pixel scaled by the surface alpha (255 = unscaled).
inline uint32_t scaled_alpha(uint32_t p, uint32_t surface_alpha) { return div255((p >> 24) * surface_alpha); }

// Source-over onto an opaque row: red and blue share one multiply, green its own.
void blend_row_onto_opaque(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t surface_alpha) {
    for (int i = 0; i < n; ++i) {
        uint32_t sp = s[i], dp = d[i];
        uint32_t a = scaled_alpha(sp, surface_alpha), ia = 255 - a;
        uint32_t rb = (sp & 0x00FF00FFu) * a + (dp & 0x00FF00FFu) * ia + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        uint32_t g = ((sp >> 8) & 255) * a + ((dp >> 8) & 255) * ia + 128;
        g = ((g + (g >> 8)) >> 8) & 255;
        d[i] = 0xFF000000u | rb | (g << 8);
    }
}

// Source-over onto a row with its own alpha.
void blend_row_onto_layer(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t surface_alpha) {
    for (int i = 0; i < n; ++i) {
        uint32_t sp = s[i], dp = d[i];
        uint32_t sa = scaled_alpha(sp, surface_alpha);
        if (sa == 0) continue;
        uint32_t da = dp >> 24;
        if (sa == 255 || da == 0) {
            d[i] = (sp & 0x00FFFFFFu) | (sa << 24);
            continue;
        }
        // A is at least sa * 255 > 0 here.
        uint32_t ws = sa * 255, wd = da * (255 - sa), total = ws + wd;
        double two_total = 2.0 * total;
        uint32_t out = div255(total) << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            uint32_t sc = (sp >> shift) & 255, dc = (dp >> shift) & 255;
            // round-half-up of num / total; fractions differ from .5 by at least 1 / (2 total)
            double num = 2.0 * (double(sc) * ws + double(dc) * wd) + total;
            uint32_t c = uint32_t(std::floor(num / two_total + 1e-7));
            out |= c << shift;
        }
        d[i] = out;
    }
}

void copy_row_opaque(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[i] | 0xFF000000u;
}

void multiply_row(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t alpha_floor) {
    for (int i = 0; i < n; ++i) {
        uint32_t sp = s[i], dp = d[i];
        uint32_t b = div255((sp & 255) * (dp & 255));
        uint32_t g = div255(((sp >> 8) & 255) * ((dp >> 8) & 255));
        uint32_t r = div255(((sp >> 16) & 255) * ((dp >> 16) & 255));
        uint32_t a = div255((sp >> 24) * (dp >> 24));
        d[i] = ((a | alpha_floor) << 24) | (r << 16) | (g << 8) | b;
    }
}

void multiply_row_by(uint32_t* __restrict d, int n, uint32_t cr, uint32_t cg, uint32_t cb, uint32_t ca,
                     uint32_t alpha_floor) {
    for (int i = 0; i < n; ++i) {
        uint32_t dp = d[i];
        uint32_t b = div255((dp & 255) * cb);
        uint32_t g = div255(((dp >> 8) & 255) * cg);
        uint32_t r = div255(((dp >> 16) & 255) * cr);
        uint32_t a = div255((dp >> 24) * ca);
        d[i] = ((a | alpha_floor) << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace

Surface::Surface(int w, int h, Kind kind)
    : w_(std::max(0, w)), h_(std::max(0, h)), kind_(kind),
      data_(std::make_shared<std::vector<uint32_t>>(std::size_t(w_) * h_, kind == opaque ? 0xFF000000u : 0u)) {}

uint32_t Surface::encode(Color c) const {
    int a = kind_ == opaque ? 255 : clamp_channel(c.a);
    return pack_argb(clamp_channel(c.r), clamp_channel(c.g), clamp_channel(c.b), a);
}

uint32_t* Surface::mutable_pixels() {
    if (!data_) return nullptr;
    if (data_.use_count() > 1) data_ = std::make_shared<std::vector<uint32_t>>(*data_);
    return data_->data();
}

Color Surface::get_at(int x, int y) const {
    if (!get_rect().collidepoint(x, y)) throw std::out_of_range("get_at outside the surface");
    return unpack_argb(row(y)[x]);
}

void Surface::set_at(int x, int y, Color c) {
    if (get_rect().collidepoint(x, y)) row(y)[x] = encode(c);
}

void Surface::fill(Color c) { fill(c, get_rect()); }

void Surface::fill(Color c, Rect area) {
    long x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    long x1 = std::min<long>(w_, long(area.x) + area.w), y1 = std::min<long>(h_, long(area.y) + area.h);
    if (x1 <= x0 || y1 <= y0) return;
    uint32_t v = encode(c);
    uint32_t* px = mutable_pixels();
    for (long y = y0; y < y1; ++y) std::fill(px + y * w_ + x0, px + y * w_ + x1, v);
}

void Surface::fill_multiply(Color c) {
    if (w_ == 0 || h_ == 0) return;
    uint32_t floor = kind_ == opaque ? 255 : 0;
    multiply_row_by(mutable_pixels(), w_ * h_, uint32_t(clamp_channel(c.r)), uint32_t(clamp_channel(c.g)),
                    uint32_t(clamp_channel(c.b)), uint32_t(clamp_channel(c.a)), floor);
}

void Surface::blit(const Surface& src, double x, double y) { blit(src, x, y, src.get_rect()); }

void Surface::blit(const Surface& src, double x, double y, Rect area) {
    BlitRegion r = clip_blit(w_, h_, src.w_, src.h_, x, y, area);
    if (r.empty()) return;
    uint32_t surface_alpha = src.alpha_ ? uint32_t(clamp_channel(*src.alpha_)) : 255;
    if (surface_alpha == 0) return;
    const Surface source = src;  // holds the pixels even if src is this surface
    uint32_t* dst = mutable_pixels();
    const uint32_t* sp = source.pixels();
    bool plain_copy = !source.has_alpha() && surface_alpha == 255;
    for (int j = 0; j < r.h; ++j) {
        uint32_t* d = dst + std::size_t(r.dy + j) * w_ + r.dx;
        const uint32_t* s = sp + std::size_t(r.sy + j) * source.w_ + r.sx;
        if (plain_copy)
            copy_row_opaque(d, s, r.w);
        else if (kind_ == opaque)
            blend_row_onto_opaque(d, s, r.w, surface_alpha);
        else
            blend_row_onto_layer(d, s, r.w, surface_alpha);
    }
}

void Surface::blit_multiply(const Surface& src, double x, double y) {
    BlitRegion r = clip_blit(w_, h_, src.w_, src.h_, x, y, src.get_rect());
    if (r.empty()) return;
    const Surface source = src;
    uint32_t* dst = mutable_pixels();
    uint32_t floor = kind_ == opaque ? 255 : 0;
    for (int j = 0; j < r.h; ++j)
        multiply_row(dst + std::size_t(r.dy + j) * w_ + r.dx,
                     source.pixels() + std::size_t(r.sy + j) * source.w_ + r.sx, r.w, floor);
}

Surface Surface::copy(Rect area) const {
    BlitRegion r = clip_blit(area.w, area.h, w_, h_, 0, 0, area);
    Surface out(std::max(0, r.w), std::max(0, r.h), kind_);
    out.alpha_ = alpha_;
    for (int j = 0; j < r.h; ++j)
        std::copy_n(row(r.sy + j) + r.sx, r.w, out.row(j));
    return out;
}
