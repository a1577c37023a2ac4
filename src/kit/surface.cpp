// Surfaces: fill, multiply, blits and copies over one pixel format (ARGB8888, straight alpha).
// Clipping happens here; the per-row arithmetic lives in pixel_rows.
#include "kit/surface.hpp"

#include "kit/pixel_rows.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int clamp_channel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The clipped overlap of a source area placed at (dx, dy) within the bounds of a target.
struct BlitRegion {
    int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Cuts the area to the source, then its placement to the bounds; what one cut removes at the left
// or top shifts the start on the other side by as much. An area at x -3 placed at x 5 starts at
// source column 0 and target column 8.
BlitRegion clip_blit(Rect bounds, int sw, int sh, double x, double y, Rect area) {
    // Clip the source area to the source.
    long ax0 = std::max(0, area.x), ay0 = std::max(0, area.y);
    long ax1 = std::min<long>(sw, long(area.x) + area.w), ay1 = std::min<long>(sh, long(area.y) + area.h);
    if (ax1 <= ax0 || ay1 <= ay0) return {};
    // The target position of the clipped area's top left.
    long px = long(to_pixel(x)) + (ax0 - area.x);
    long py = long(to_pixel(y)) + (ay0 - area.y);
    long x0 = std::max<long>(bounds.x, px), y0 = std::max<long>(bounds.y, py);
    long x1 = std::min<long>(bounds.right(), px + (ax1 - ax0)), y1 = std::min<long>(bounds.bottom(), py + (ay1 - ay0));
    if (x1 <= x0 || y1 <= y0) return {};
    return {int(ax0 + (x0 - px)), int(ay0 + (y0 - py)), int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

}  // namespace

// Negative sizes become 0. clip_ reads w_ and h_, which are declared before it and so already set;
// rows_uniform_ keeps its default of true because the pixels all start with one value.
Surface::Surface(int w, int h, Kind kind) : w_(std::max(0, w)), h_(std::max(0, h)), kind_(kind), clip_(get_rect()) {
    const std::size_t n = std::size_t(w_) * h_;
    data_ = std::make_shared<PixelStore>(
        PixelStore{std::vector<uint32_t>(n, kind == opaque ? 0xFF000000u : 0u), nullptr, n});
}

uint32_t Surface::encode(Color c) const {
    int a = kind_ == opaque ? 255 : clamp_channel(c.a);
    return pack_argb(clamp_channel(c.r), clamp_channel(c.g), clamp_channel(c.b), a);
}

uint32_t* Surface::mutable_pixels() {
    rows_uniform_ = false;  // the caller may write anything; fill() restores what it keeps
    if (!data_) return nullptr;
    // A PixelLoan holds only a weak reference and does not count here, so a lent surface without
    // copies goes on writing the lent memory. With copies it moves to memory of its own, and
    // pointers obtained earlier no longer reach its pixels.
    if (data_.use_count() > 1) {
        const uint32_t* shared = data_->data();
        data_ = std::make_shared<PixelStore>(PixelStore{{shared, shared + data_->size}, nullptr, data_->size});
    }
    return data_->data();
}

PixelLoan Surface::draw_in(uint32_t* memory) {
    const std::size_t n = std::size_t(w_) * h_;
    if (data_) std::copy_n(data_->data(), n, memory);
    // A store of its own: copies sharing the old one keep their pixels.
    data_ = std::make_shared<PixelStore>(PixelStore{{}, memory, n});
    return PixelLoan(data_);
}

// Compares stores, not addresses: false once the loan is recalled, the surface has detached, or no
// surface holds the store any more.
bool PixelLoan::drawn_in_by(const Surface& s) const {
    const std::shared_ptr<Surface::PixelStore> store = store_.lock();
    return store && store->lent && s.data_ == store;
}

void PixelLoan::recall() {
    if (const std::shared_ptr<Surface::PixelStore> store = store_.lock(); store && store->lent) {
        // Changes the shared store itself, so every surface holding it switches at once. The
        // pixels are saved before lent is cleared, because data() returns own from then on.
        store->own.assign(store->lent, store->lent + store->size);
        store->lent = nullptr;
    }
    store_.reset();
}

Color Surface::get_at(int x, int y) const {
    if (!get_rect().collidepoint(x, y)) throw std::out_of_range("get_at outside the surface");
    return unpack_argb(row(y)[x]);
}

void Surface::set_at(int x, int y, Color c) {
    if (clip_.collidepoint(x, y)) row(y)[x] = encode(c);
}

void Surface::fill(Color c) { fill(c, get_rect()); }

void Surface::fill(Color c, Rect area) {
    const Rect a = area.clip(clip_);
    if (a.w <= 0 || a.h <= 0) return;
    const bool whole_rows = a.w == w_;
    // Worked out before mutable_pixels() clears the flag. A full-width fill of some rows leaves
    // the others as they were, so the flag survives only if it already held; covering the full
    // height sets it regardless.
    const bool uniform_after = whole_rows && (rows_uniform_ || a.h == h_);
    uint32_t v = encode(c);
    uint32_t* px = mutable_pixels();
    for (int y = a.y; y < a.bottom(); ++y) std::fill(px + std::size_t(y) * w_ + a.x, px + std::size_t(y) * w_ + a.right(), v);
    rows_uniform_ = uniform_after;
}

void Surface::fill_multiply(Color c) {
    const Rect a = clip_;
    if (a.w <= 0 || a.h <= 0) return;
    uint32_t floor = kind_ == opaque ? 255 : 0;
    uint32_t argb = pack_argb(clamp_channel(c.r), clamp_channel(c.g), clamp_channel(c.b), clamp_channel(c.a));
    const bool uniform = rows_uniform_ && a.w == w_;  // the same colour times the same colour
    uint32_t* px = mutable_pixels();
    for (int y = a.y; y < a.bottom(); ++y) pixel_rows::multiply_by(px + std::size_t(y) * w_ + a.x, a.w, argb, floor);
    rows_uniform_ = uniform;
}

void Surface::blit(const Surface& src, double x, double y) { blit(src, x, y, src.get_rect()); }

void Surface::blit(const Surface& src, double x, double y, Rect area) {
    BlitRegion r = clip_blit(clip_, src.w_, src.h_, x, y, area);
    if (r.empty()) return;
    uint32_t surface_alpha = src.alpha_ ? uint32_t(clamp_channel(*src.alpha_)) : 255;
    // Returns before mutable_pixels(), so a blit that shows nothing neither detaches shared pixels
    // nor ends rows_uniform_.
    if (surface_alpha == 0) return;
    const Surface source = src;  // holds the pixels even if src is this surface
    uint32_t* dst = mutable_pixels();
    const uint32_t* sp = source.pixels();
    bool plain_copy = !source.has_alpha() && surface_alpha == 255;
    for (int j = 0; j < r.h; ++j) {
        uint32_t* d = dst + std::size_t(r.dy + j) * w_ + r.dx;
        const uint32_t* s = sp + std::size_t(r.sy + j) * source.w_ + r.sx;
        if (plain_copy && source.rows_uniform_)
            std::fill(d, d + r.w, s[0] | 0xFF000000u);  // reads one pixel of the row, not all of them
        else if (plain_copy)
            pixel_rows::copy_opaque(d, s, r.w);
        else if (kind_ == opaque)
            pixel_rows::blend_onto_opaque(d, s, r.w, surface_alpha);
        else
            pixel_rows::blend_onto_layer(d, s, r.w, surface_alpha);
    }
}

void Surface::blit_multiply(const Surface& src, double x, double y) {
    BlitRegion r = clip_blit(clip_, src.w_, src.h_, x, y, src.get_rect());
    if (r.empty()) return;
    // If src is this surface, the extra copy makes mutable_pixels() detach, so the loop reads the
    // pixels as they were before the multiply.
    const Surface source = src;
    uint32_t* dst = mutable_pixels();
    uint32_t floor = kind_ == opaque ? 255 : 0;
    for (int j = 0; j < r.h; ++j)
        pixel_rows::multiply(dst + std::size_t(r.dy + j) * w_ + r.dx,
                         source.pixels() + std::size_t(r.sy + j) * source.w_ + r.sx, r.w, floor);
}

Surface Surface::copy(Rect area) const {
    // The bounds have the area's size, so an area reaching past the surface yields a smaller copy:
    // x -3 and width 10 on a wide surface gives 7 columns, stored from column 0 because r.dx is
    // not used.
    BlitRegion r = clip_blit({0, 0, area.w, area.h}, w_, h_, 0, 0, area);
    Surface out(std::max(0, r.w), std::max(0, r.h), kind_);
    out.alpha_ = alpha_;
    for (int j = 0; j < r.h; ++j)
        std::copy_n(row(r.sy + j) + r.sx, r.w, out.row(j));
    // Set after the loop because out.row() clears the flag; part of a one-colour row is still one
    // colour.
    out.rows_uniform_ = rows_uniform_;
    return out;
}
