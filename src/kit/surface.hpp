// The drawing layer's surfaces: one pixel format for everything (32-bit ARGB, straight alpha).
//
// A Surface is either a layer (per-pixel alpha, created fully transparent) or opaque (alpha always 255:
// whatever is drawn on it lands opaque). Pixels are shared copy-on-write, so copy() is cheap and a
// copy that only gets a surface alpha never duplicates its pixels.
//
// A surface may also draw in memory that its owner lends it (the display lends the window's own
// surface, so a frame is drawn where it is shown); see PixelLoan.
//
// A surface also knows while each of its rows holds one colour (a fresh surface, whole-row fills: a
// vertical gradient); an opaque one of those is blitted by filling rows instead of copying pixels.
//
// Only blits blend; fill and the primitives of draw.hpp write their colour, alpha included.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A colour; alpha 255 unless given. Plain ints so callers can pass computed channels.
struct Color {
    int r = 0, g = 0, b = 0, a = 255;
    constexpr Color with_alpha(int alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// A point with real coordinates (primitives accept reals; the layer turns them into pixels).
struct Vec2 {
    double x = 0.0, y = 0.0;
    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

// The one conversion of real coordinates to pixels: truncation toward zero, as int() does. NaN
// becomes 0 and values are held within +-2^28 px so the integer geometry behind it cannot overflow.
inline int to_pixel(double v) {
    constexpr double limit = double(1 << 28);
    if (!(v == v)) return 0;
    return static_cast<int>(v < -limit ? -limit : (v > limit ? limit : v));
}

// Axis-aligned integer rectangle.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;

    // Real coordinates through to_pixel, like every other position.
    static Rect of(double x, double y, double w, double h) {
        return {to_pixel(x), to_pixel(y), to_pixel(w), to_pixel(h)};
    }
    constexpr int left() const { return x; }
    constexpr int top() const { return y; }
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    constexpr int centerx() const { return x + w / 2; }
    constexpr int centery() const { return y + h / 2; }
    constexpr bool collidepoint(int px, int py) const {
        return x <= px && px < x + w && y <= py && py < y + h;
    }
    // dx wider and dy taller about the same centre (negative values shrink).
    constexpr Rect inflate(int dx, int dy) const { return {x - dx / 2, y - dy / 2, w + dx, h + dy}; }
    // The part of this rectangle inside `bounds`; empty (w or h 0) where they do not overlap.
    constexpr Rect clip(const Rect& bounds) const {
        const long x0 = std::max(x, bounds.x), y0 = std::max(y, bounds.y);
        const long x1 = std::min(long(x) + w, long(bounds.x) + bounds.w);
        const long y1 = std::min(long(y) + h, long(bounds.y) + bounds.h);
        if (x1 <= x0 || y1 <= y0) return {int(x0), int(y0), 0, 0};
        return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Pixel packing: A in the top byte, then R, G, B (SDL_PIXELFORMAT_ARGB8888).
constexpr uint32_t pack_argb(int r, int g, int b, int a) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
constexpr Color unpack_argb(uint32_t p) {
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24)};
}

class PixelLoan;

class Surface {
public:
    enum Kind { opaque, layer };

    Surface() = default;  // 0 x 0 layer
    Surface(int w, int h, Kind kind);

    int get_width() const { return w_; }
    int get_height() const { return h_; }
    Rect get_rect() const { return {0, 0, w_, h_}; }
    bool has_alpha() const { return kind_ == layer; }

    // Every pixel (or those of a rectangle, clipped) set to c; on an opaque surface alpha stays 255.
    void fill(Color c);
    void fill(Color c, Rect area);
    // BLEND_RGBA_MULT with a colour: every channel, alpha included, times c / 255.
    void fill_multiply(Color c);

    // Source-over by the source's per-pixel alpha times its surface alpha; real positions truncate.
    void blit(const Surface& src, double x, double y);
    // Only the part `area` of src, drawn with area's top left at (x, y).
    void blit(const Surface& src, double x, double y, Rect area);
    // BLEND_RGBA_MULT blit: target channels times source channels / 255.
    void blit_multiply(const Surface& src, double x, double y);

    // Surface-wide alpha applied by later blits of this surface; nullopt removes it.
    void set_alpha(std::optional<int> alpha) { alpha_ = alpha; }
    std::optional<int> get_alpha() const { return alpha_; }

    // Writes land within `area` only (as far as it lies on the surface); nullopt: anywhere. Fills,
    // blits, set_at and the primitives of draw.hpp keep to it, and so must raw writers of row().
    void set_clip(std::optional<Rect> area) { clip_ = area ? area->clip(get_rect()) : get_rect(); }
    // Where writes land: the clip, else the whole surface.
    Rect get_clip() const { return clip_; }

    // Whether every row holds one colour; any write other than fill() and fill_multiply() ends it.
    bool rows_uniform() const { return rows_uniform_; }

    Surface copy() const { return *this; }
    Surface copy(Rect area) const;  // clipped to the surface

    // get_at throws std::out_of_range outside the surface; set_at ignores such points.
    Color get_at(int x, int y) const;
    void set_at(int x, int y, Color c);

    // Raw rows for the primitives and the display. Writing detaches shared pixels first.
    const uint32_t* row(int y) const { return data_->data() + std::size_t(y) * w_; }
    uint32_t* row(int y) { return mutable_pixels() + std::size_t(y) * w_; }
    const uint32_t* pixels() const { return data_ ? data_->data() : nullptr; }
    uint32_t* mutable_pixels();

    // The pixels move into `memory`, w x h pixels with rows w apart lent by their owner: they are
    // copied there, and this surface draws there until the owner recalls them. Copies made before
    // keep the pixels they had.
    PixelLoan draw_in(uint32_t* memory);

    // The colour as stored on this surface (opaque surfaces force alpha 255).
    uint32_t encode(Color c) const;

private:
    // The pixels: its own, or w x h pixels of memory lent to it. Shared copy-on-write.
    struct PixelStore {
        std::vector<uint32_t> own;
        uint32_t* lent = nullptr;
        std::size_t size = 0;
        uint32_t* data() { return lent ? lent : own.data(); }
    };

    int w_ = 0, h_ = 0;
    Kind kind_ = layer;
    Rect clip_;
    std::optional<int> alpha_;
    bool rows_uniform_ = true;
    std::shared_ptr<PixelStore> data_;

    friend class PixelLoan;
};

// The lender's side of Surface::draw_in. The lender recalls the loan before anything but the
// surface writes the memory or the memory goes away: every surface then holding those pixels (the
// one that draws, or copies of it still sharing them) gets them back in memory of its own.
class PixelLoan {
public:
    PixelLoan() = default;
    // Whether s still draws in the lent memory (a write while copies shared the pixels moved it
    // to memory of its own).
    bool drawn_in_by(const Surface& s) const;
    void recall();

private:
    friend class Surface;
    explicit PixelLoan(std::weak_ptr<Surface::PixelStore> store) : store_(std::move(store)) {}
    std::weak_ptr<Surface::PixelStore> store_;
};
