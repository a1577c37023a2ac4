// Fonts over SDL2_ttf, found through fontconfig; rendered texts cached per font.
#include "kit/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Passed from best_match to from_family: which file to open, which face in it (a collection file
// can hold several), and whether SDL_ttf has to thicken the strokes itself.
struct FaceLocation {
    std::string file;
    int index = 0;
    bool needs_embolden = false;  // bold was asked and the face is a regular one
};

// fontconfig once per process; its configuration is released at exit.
bool fontconfig_ready() {
    // The initialiser of a function-local static runs once, on the first call, so FcFini is
    // registered only once. A failed FcInit is remembered too and is not tried again.
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

// fontconfig's best match for a pattern: whatever installed face comes closest, so a missing
// family yields a substitute; none only when no font is installed at all.
std::optional<FaceLocation> best_match(FcPattern* pattern, bool bold) {
    // best_match takes over the pattern and destroys it on every path, this early one included, so
    // a caller must not use or free it afterwards.
    if (!fontconfig_ready() || !pattern) {
        if (pattern) FcPatternDestroy(pattern);
        return std::nullopt;
    }
    // Both substitutions have to run before FcFontMatch: the first applies the configured rules
    // such as aliases, the second fills in properties the pattern left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    FaceLocation face;
    FcChar8* file = nullptr;
    // The returned string belongs to match, so it is copied into face.file before match is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
    // The system's rules mark a regular face matched for bold with "embolden" (and report it as
    // bold); without those rules the face's own weight tells.
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    // These getters leave the variable alone when the property is absent, so a face without a
    // weight counts as regular, just as one without an index is opened at 0.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // fontconfig weights rise with boldness: regular is 80, medium 100, bold 200. With bold asked,
    // a face of weight 80 gives true and one of 200 gives false unless the rules set embolden;
    // without bold the result is false whatever the face.
    face.needs_embolden = bold && (embolden || weight <= FC_WEIGHT_MEDIUM);
    FcPatternDestroy(match);
    if (face.file.empty()) return std::nullopt;
    return face;
}

_TTF_Font* open_face(const std::string& path, int size, int index) {
    // The caller owns the returned handle; Font keeps it and closes it in its destructor.
    if (!TTF_WasInit()) throw FontError("SDL_ttf is not initialised");
    if (size <= 0) throw FontError("font size must be positive");
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), size, index);
    if (!f) throw FontError("cannot open font " + path + ": " + TTF_GetError());
    return f;
}

// The colour is clamped as in render_fresh, so colours that draw alike share an entry: red 300 and
// red 255 give the same key. The zero and the four colour bytes always take the last five places,
// so different texts cannot run together into one key.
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
    // The constructor is private, which rules out std::make_shared, hence the plain new.
    return std::shared_ptr<Font>(new Font(open_face(path, size, face_index), size, path));
}

std::shared_ptr<Font> Font::from_family(const std::string& family, int size, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* chinese = FcLangSetCreate();
    FcLangSetAdd(chinese, reinterpret_cast<const FcChar8*>("zh-cn"));
    // The pattern keeps its own copy of the language set, so the local one is destroyed right
    // after.
    FcPatternAddLangSet(pattern, FC_LANG, chinese);
    FcLangSetDestroy(chinese);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    auto face = best_match(pattern, bold);
    if (!face) throw FontError("fontconfig names no font for " + family);
    auto font = from_file(face->file, size, face->index);
    // The style is set before the font is handed out. The cache key does not contain the style, so
    // a change after the first render would leave regular-weight texts in the cache.
    if (face->needs_embolden) {
        TTF_SetFontStyle(font->font_, TTF_STYLE_BOLD);
        font->synthetic_bold_ = true;
    }
    return font;
}

std::shared_ptr<Font> Font::default_font(int size) { return from_family("sans-serif", size, false); }

std::string Font::face_family() const {
    const char* name = TTF_FontFaceFamilyName(font_);
    return name ? name : "";
}

bool Font::has_glyph(char32_t c) const { return TTF_GlyphIsProvided32(font_, Uint32(c)) != 0; }

Surface Font::render(std::string_view text, Color c) const {
    std::string key = text_cache_key(text, c);
    if (auto hit = rendered_.find(key); hit != rendered_.end()) return hit->second;
    Surface fresh = render_fresh(text, c);
    // rendered_ and rendered_order_ hold the same keys and must change together. A hit does not
    // move its key, so the entry dropped is the one rendered earliest, not the one used least
    // recently.
    if (rendered_.size() >= TEXT_CACHE_LIMIT) {
        rendered_.erase(rendered_order_.front());
        rendered_order_.pop_front();
    }
    // emplace copies the key here; only then may the next line move it away.
    rendered_.emplace(key, fresh);
    rendered_order_.push_back(std::move(key));
    return fresh;
}

Surface Font::render_fresh(std::string_view text, Color c) const {
    // SDL_ttf reports an error for text of zero width, so an empty text is answered here, with the
    // font's height kept for layout.
    if (text.empty()) return Surface(0, TTF_FontHeight(font_), Surface::layer);
    SDL_Color fg{Uint8(std::clamp(c.r, 0, 255)), Uint8(std::clamp(c.g, 0, 255)), Uint8(std::clamp(c.b, 0, 255)),
                 Uint8(std::clamp(c.a, 0, 255))};
    // A string_view need not end in a zero byte, so it is copied into a string for the C call.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, std::string(text).c_str(), fg);
    if (!rendered) throw FontError(std::string("cannot render text: ") + TTF_GetError());
    // When the format already fits, argb and rendered are the same surface, which is why the
    // cleanup below compares them before freeing both.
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
        // pitch is the length of a row in bytes and may include padding, so rows are located by it
        // and copied one at a time.
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy_n(src, argb->w, out.row(y));
    }
    SDL_UnlockSurface(argb);
    if (argb != rendered) SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
    return out;
}
