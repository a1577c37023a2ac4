// The layer cache, the font cache and two geometry helpers every painter leans on.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kit/surface.hpp"
#include "kit/text.hpp"

// A cache key: a tag and the values the layer's pixels depend on, compared by value.
// cache_key("glass", w, h, radius, alpha) -> "glass|w|h|radius|alpha".
struct CacheKey {
    std::string text;
    friend bool operator==(const CacheKey&, const CacheKey&) = default;
};
inline void append_key_part(std::ostringstream& o, int v) { o << '|' << v; }
inline void append_key_part(std::ostringstream& o, std::string_view text) { o << '|' << text; }
inline void append_key_part(std::ostringstream& o, const Color& c) {
    o << '|' << c.r << ',' << c.g << ',' << c.b << ',' << c.a;
}
template <class... Parts>
CacheKey cache_key(const char* tag, const Parts&... parts) {
    std::ostringstream o;
    o << tag;
    (append_key_part(o, parts), ...);
    return {o.str()};
}

constexpr std::size_t SURFACE_CACHE_LIMIT = 256;

// The layer under `key`; on a miss a fresh transparent layer of w x h is painted by `paint` and
// stored (the oldest entry leaves first once 256 are held). Size and paint are ignored on a hit.
// The returned layer stays valid after its eviction. Callers only blit it.
Surface cached_surface(const CacheKey& key, int w, int h, const std::function<void(Surface&)>& paint);
std::size_t surface_cache_size();
void surface_cache_clear();  // tests only

// The game font at `size`, loaded once per (size, bold): the font file, then the family
// "microsoftyahei" or fontconfig's Chinese substitute for it (bold as asked), then the default font
// at size + 6. A font that cannot draw Chinese counts as a way that failed.
const Font& font(int size, bool bold = true);

// The three ways of loading, replaceable by tests.
struct FontLoaders {
    std::function<std::shared_ptr<Font>(const std::string& path, int size)> file;
    std::function<std::shared_ptr<Font>(const std::string& family, int size, bool bold)> family;
    std::function<std::shared_ptr<Font>(int size)> fallback;
};
FontLoaders default_font_loaders();
void set_font_loaders(FontLoaders loaders);  // also empties the font cache
void font_cache_clear();
// Opens a font once so start-up can stop with a clear message when no font draws Chinese.
void ensure_a_font_loads();

// a when v < a; else b when v > b; else v (reversed bounds behave as written; NaN passes through).
template <class T, class A, class B>
auto clamp(T v, A a, B b) -> decltype(v + a + b) {
    if (v < a) return a;
    if (v > b) return b;
    return v;
}

// Each local point turned by a (clockwise on screen) and moved to (cx, cy).
std::vector<Vec2> rot_pts(std::span<const Vec2> pts, double cx, double cy, double a);
