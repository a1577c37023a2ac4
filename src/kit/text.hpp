// Fonts and text rendering over SDL2_ttf. Rendered texts are kept in a bounded cache keyed by font,
// text and colour, so drawing the same label every frame is a lookup; the pixels are those of a
// fresh render.
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kit/surface.hpp"

struct _TTF_Font;

class Font {
public:
    // Each throws FontError when the font cannot be opened.
    static std::shared_ptr<Font> from_file(const std::string& path, int size, int face_index = 0);
    // An installed family, matched by name ignoring case and spaces; bold picks a bold face.
    static std::shared_ptr<Font> from_family(const std::string& family, int size, bool bold);
    // The default font: fontconfig's best match for sans-serif in zh-cn.
    static std::shared_ptr<Font> default_font(int size);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Anti-aliased text on a transparent layer; an empty text gives a 0-wide layer.
    Surface render(std::string_view text, Color c) const;
    int size() const { return size_; }
    const std::string& path() const { return path_; }

    // Rendered texts each font keeps (oldest dropped first beyond this).
    static constexpr std::size_t TEXT_CACHE_LIMIT = 256;

private:
    Font(_TTF_Font* f, int size, std::string path);
    Surface render_fresh(std::string_view text, Color c) const;

    _TTF_Font* font_;
    int size_;
    std::string path_;
    mutable std::unordered_map<std::string, Surface> rendered_;
    mutable std::deque<std::string> rendered_order_;
};

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
