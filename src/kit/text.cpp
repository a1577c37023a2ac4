// Fonts over SDL2_ttf, found through fontconfig; rendered texts cached per font.
#include "kit/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

struct FaceLocation {
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    std::vector<std::string> families;
};

// Lower case without spaces: "Microsoft YaHei" and "microsoftyahei" are one family.
std::string family_key(std::string_view name) {
    std::string out;
    for (char ch : name)
        if (ch != ' ') out.push_back(char(std::tolower(static_cast<unsigned char>(ch))));
    return out;
}

// fontconfig's best match for a pattern; it always answers with some installed face.
// fontconfig once per process; its configuration is released at exit.
bool fontconfig_ready() {
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

std::optional<FaceLocation> best_match(FcPattern* pattern) {
    if (!fontconfig_ready() || !pattern) {
        if (pattern) FcPatternDestroy(pattern);
        return std::nullopt;
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    FaceLocation face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &face.weight);
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        face.families.emplace_back(reinterpret_cast<const char*>(family));
    FcPatternDestroy(match);
    if (face.file.empty()) return std::nullopt;
    return face;
}

_TTF_Font* open_face(const std::string& path, int size, int index) {
    if (!TTF_WasInit()) throw FontError("SDL_ttf is not initialised");
    if (size <= 0) throw FontError("font size must be positive");
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), size, index);
    if (!f) throw FontError("cannot open font " + path + ": " + TTF_GetError());
    return f;
}

std::string text_cache_key(std::string_view text, Color c) {
    std::string key(text);
    key.push_back('\0');
    for (int v : {c.r, c.g, c.b, c.a}) key.push_back(char(std::clamp(v, 0, 255)));
    return key;
}

}  // namespace

Font::Font(_TTF_Font* f, int size, std::string path) : font_(f), size_(size), path_(std::move(path)) {}

Font::~Font() {
    // Fonts outliving SDL_ttf (static caches at exit) must not touch the freed library.
    if (TTF_WasInit()) TTF_CloseFont(font_);
}

std::shared_ptr<Font> Font::from_file(const std::string& path, int size, int face_index) {
    return std::shared_ptr<Font>(new Font(open_face(path, size, face_index), size, path));
}

std::shared_ptr<Font> Font::from_family(const std::string& family, int size, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    auto face = best_match(pattern);
    std::string wanted = family_key(family);
    bool same_family = face && std::any_of(face->families.begin(), face->families.end(),
                                           [&](const std::string& f) { return family_key(f) == wanted; });
    if (!same_family) throw FontError("no installed font family " + family);
    auto font = from_file(face->file, size, face->index);
    if (bold && face->weight < FC_WEIGHT_BOLD) TTF_SetFontStyle(font->font_, TTF_STYLE_BOLD);
    return font;
}

std::shared_ptr<Font> Font::default_font(int size) {
    auto face = best_match(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")));
    if (!face) throw FontError("fontconfig names no sans-serif font for zh-cn");
    return from_file(face->file, size, face->index);
}

Surface Font::render(std::string_view text, Color c) const {
    std::string key = text_cache_key(text, c);
    if (auto hit = rendered_.find(key); hit != rendered_.end()) return hit->second;
    Surface fresh = render_fresh(text, c);
    if (rendered_.size() >= TEXT_CACHE_LIMIT) {
        rendered_.erase(rendered_order_.front());
        rendered_order_.pop_front();
    }
    rendered_.emplace(key, fresh);
    rendered_order_.push_back(std::move(key));
    return fresh;
}

Surface Font::render_fresh(std::string_view text, Color c) const {
    if (text.empty()) return Surface(0, TTF_FontHeight(font_), Surface::layer);
    SDL_Color fg{Uint8(std::clamp(c.r, 0, 255)), Uint8(std::clamp(c.g, 0, 255)), Uint8(std::clamp(c.b, 0, 255)),
                 Uint8(std::clamp(c.a, 0, 255))};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, std::string(text).c_str(), fg);
    if (!rendered) throw FontError(std::string("cannot render text: ") + TTF_GetError());
    SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? rendered
                            : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(rendered);
        throw FontError(std::string("cannot convert rendered text: ") + SDL_GetError());
    }
    Surface out(argb->w, argb->h, Surface::layer);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy_n(src, argb->w, out.row(y));
    }
    SDL_UnlockSurface(argb);
    if (argb != rendered) SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
    return out;
}
