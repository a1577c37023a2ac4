// The layer cache (first in, first out at 256), the font cache and the geometry helpers.
#include "kit/cache.hpp"

#include <cmath>
#include <deque>
#include <map>
#include <unordered_map>

namespace {

struct SurfaceCache {
    std::unordered_map<std::string, Surface> layers;
    std::deque<std::string> order;  // insertion order; hits do not move an entry
};

SurfaceCache& surface_cache() {
    static SurfaceCache cache;
    return cache;
}

// The game's own font file, where the player's system has it.
const char* const FONT_FILE = R"(C:\Windows\Fonts\msyhbd.ttc)";
const char* const FONT_FAMILY = "microsoftyahei";

FontLoaders& loaders() {
    static FontLoaders l = default_font_loaders();
    return l;
}

std::map<std::pair<int, bool>, std::shared_ptr<Font>>& font_cache() {
    static std::map<std::pair<int, bool>, std::shared_ptr<Font>> cache;
    return cache;
}

// A character every font of the game must draw: one without Chinese glyphs would show boxes.
constexpr char32_t CHINESE_PROBE = U'星';

std::shared_ptr<Font> require_chinese(std::shared_ptr<Font> f) {
    if (!f) throw FontError("no font");
    if (!f->has_glyph(CHINESE_PROBE)) throw FontError(f->path() + " has no Chinese glyphs");
    return f;
}

// The font file, then the family at the designed size, then the default font 6 sizes larger;
// a way fails also when its font cannot draw Chinese. The last way's failure reaches the caller.
std::shared_ptr<Font> load_game_font(int size, bool bold) {
    const FontLoaders& l = loaders();
    try {
        return require_chinese(l.file(FONT_FILE, size));
    } catch (...) {
    }
    try {
        return require_chinese(l.family(FONT_FAMILY, size, bold));
    } catch (...) {
    }
    return require_chinese(l.fallback(size + 6));
}

}  // namespace

Surface cached_surface(const CacheKey& key, int w, int h, const std::function<void(Surface&)>& paint) {
    SurfaceCache& cache = surface_cache();
    if (auto hit = cache.layers.find(key.text); hit != cache.layers.end()) return hit->second;
    Surface fresh(w, h, Surface::layer);
    paint(fresh);  // a throwing painter leaves the cache as it was
    if (cache.layers.size() >= SURFACE_CACHE_LIMIT) {
        cache.layers.erase(cache.order.front());
        cache.order.pop_front();
    }
    cache.layers.emplace(key.text, fresh);
    cache.order.push_back(key.text);
    return fresh;
}

std::size_t surface_cache_size() { return surface_cache().layers.size(); }

void surface_cache_clear() {
    surface_cache().layers.clear();
    surface_cache().order.clear();
}

FontLoaders default_font_loaders() {
    return {
        [](const std::string& path, int size) { return Font::from_file(path, size); },
        [](const std::string& family, int size, bool bold) { return Font::from_family(family, size, bold); },
        [](int size) { return Font::default_font(size); },
    };
}

void set_font_loaders(FontLoaders l) {
    loaders() = std::move(l);
    font_cache_clear();
}

void font_cache_clear() { font_cache().clear(); }

const Font& font(int size, bool bold) {
    auto& cache = font_cache();
    auto key = std::pair{size, bold};
    if (auto hit = cache.find(key); hit != cache.end()) return *hit->second;
    auto loaded = load_game_font(size, bold);
    return *cache.emplace(key, std::move(loaded)).first->second;
}

void ensure_a_font_loads() {
    try {
        font(20);
    } catch (const std::exception& e) {
        throw FontError(std::string("No font with Chinese glyphs could be opened (") + e.what() +
                        "). Install a Chinese font, e.g. the Debian package fonts-wqy-microhei.");
    }
}

std::vector<Vec2> rot_pts(std::span<const Vec2> pts, double cx, double cy, double a) {
    double c = std::cos(a), s = std::sin(a);
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back({cx + p.x * c - p.y * s, cy + p.x * s + p.y * c});
    return out;
}
