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
    // The face fontconfig picks for `family` in Chinese text (lang zh-cn): the family itself where
    // it is installed, else fontconfig's substitute, at the face index fontconfig names. Bold takes
    // the family's bold face where it has one, else draws the regular face emboldened.
    static std::shared_ptr<Font> from_family(const std::string& family, int size, bool bold);
    // The default font: fontconfig's sans-serif for Chinese text, regular.
    static std::shared_ptr<Font> default_font(int size);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Anti-aliased text on a transparent layer; an empty text gives a 0-wide layer.
    Surface render(std::string_view text, Color c) const;
    int size() const { return size_; }
    const std::string& path() const { return path_; }
    // The family name the opened face gives itself.
    std::string face_family() const;
    bool has_glyph(char32_t c) const;
    // Bold drawn over a regular face, for want of a bold one.
    bool synthetic_bold() const { return synthetic_bold_; }

    // Rendered texts each font keeps (oldest dropped first beyond this).
    static constexpr std::size_t TEXT_CACHE_LIMIT = 256;

private:
    Font(_TTF_Font* f, int size, std::string path);
    Surface render_fresh(std::string_view text, Color c) const;

    _TTF_Font* font_;
    int size_;
    std::string path_;
    bool synthetic_bold_ = false;
    mutable std::unordered_map<std::string, Surface> rendered_;
    mutable std::deque<std::string> rendered_order_;
};

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
