// Text through the installed Chinese font: real glyphs of the text colour, empty texts, the text
// cache; the font lookup and the game font on the font set-ups a player may have.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/cache.hpp"
#include "kit/text.hpp"
#include "support/png.hpp"

namespace {

struct Ink {
    int opaque = 0, partial = 0;
    bool other_colour = false;
};

Ink ink_of(const Surface& s, Color c) {
    Ink ink;
    for (int y = 0; y < s.get_height(); ++y)
        for (int x = 0; x < s.get_width(); ++x) {
            Color p = s.get_at(x, y);
            if (p.a == 0) continue;
            if (p.r != c.r || p.g != c.g || p.b != c.b) ink.other_colour = true;
            (p.a == 255 ? ink.opaque : ink.partial)++;
        }
    return ink;
}

TEST(Text, ChineseRendersWithRealGlyphsOfTheTextColour) {
    const Color gold{255, 217, 74};
    const Font& f = font(24);
    Surface label = f.render("星港署 · 漫行号", gold);
    EXPECT_GT(label.get_width(), 6 * 20);
    EXPECT_GT(label.get_height(), 20);
    Ink ink = ink_of(label, gold);
    EXPECT_FALSE(ink.other_colour);
    EXPECT_GT(ink.opaque, 100);
    EXPECT_GT(ink.partial, 0);  // anti-aliased edges
    // Missing glyphs would all be the same box: two different characters must differ.
    Surface a = f.render("星", gold), b = f.render("港", gold);
    ASSERT_EQ(a.get_width(), b.get_width());
    bool differ = false;
    for (int y = 0; y < a.get_height(); ++y)
        for (int x = 0; x < a.get_width(); ++x) differ = differ || a.get_at(x, y) != b.get_at(x, y);
    EXPECT_TRUE(differ);
    Surface shown(label.get_width() + 20, label.get_height() + 20, Surface::opaque);
    shown.fill({4, 8, 18});
    shown.blit(label, 10, 10);
    save_png(shown, gallery_path("text_chinese.png"));
}

TEST(Text, EmptyTextIsAZeroWideLayer) {
    Surface s = font(20).render("", {255, 255, 255});
    EXPECT_EQ(s.get_width(), 0);
    EXPECT_GT(s.get_height(), 0);
    EXPECT_TRUE(s.has_alpha());
    Surface target(4, 4, Surface::opaque);
    target.blit(s, 0, 0);
}

TEST(Text, CachedRenderGivesTheSamePixelsAndSurvivesDrawingOnIt) {
    const Font& f = font(18);
    Surface first = f.render("能源 42", {103, 232, 249});
    Surface pristine = first.copy(first.get_rect());  // pixels copied out
    first.fill({1, 2, 3, 4});    // a caller drawing on what it got
    Surface again = f.render("能源 42", {103, 232, 249});
    for (int y = 0; y < again.get_height(); ++y)
        for (int x = 0; x < again.get_width(); ++x) ASSERT_EQ(again.get_at(x, y), pristine.get_at(x, y));
    Surface red = f.render("能源 42", {255, 93, 93});
    EXPECT_FALSE(ink_of(red, {255, 93, 93}).other_colour);
}

TEST(Text, ManyDifferentTextsStayCorrect) {
    const Font& f = font(16);
    for (int i = 0; i < int(Font::TEXT_CACHE_LIMIT) + 20; ++i) f.render("分数 " + std::to_string(i), {255, 255, 255});
    Surface s = f.render("分数 3", {255, 255, 255});
    EXPECT_FALSE(ink_of(s, {255, 255, 255}).other_colour);
    EXPECT_GT(ink_of(s, {255, 255, 255}).opaque, 10);
}

const std::string WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string NIMBUS = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// On this system's own font set-up: a family is looked up for Chinese text, so a missing one gets
// fontconfig's Chinese substitute; bold takes a bold face where there is one, else emboldens.
TEST(Fonts, FamilyLookupTakesFontconfigsFaceForChineseText) {
    struct Row {
        const char* family;
        bool bold;
        std::string path, face;
        bool synthetic_bold, chinese;
    } rows[] = {
        {"WenQuanYi Micro Hei", true, WQY, "WenQuanYi Micro Hei", true, true},
        {"wenquanyimicrohei", false, WQY, "WenQuanYi Micro Hei", false, true},
        {"microsoftyahei", true, WQY, "WenQuanYi Micro Hei", true, true},
        {"NoSuchFamilyAtAll", false, WQY, "WenQuanYi Micro Hei", false, true},
        {"DejaVu Sans", true, DEJAVU_BOLD, "DejaVu Sans", false, false},
        {"DejaVu Sans", false, DEJAVU, "DejaVu Sans", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.family) + (row.bold ? " bold" : ""));
        const auto f = Font::from_family(row.family, 20, row.bold);
        EXPECT_EQ(f->path(), row.path);
        EXPECT_EQ(f->face_family(), row.face);
        EXPECT_EQ(f->size(), 20);
        EXPECT_EQ(f->synthetic_bold(), row.synthetic_bold);
        EXPECT_EQ(f->has_glyph(U'星'), row.chinese);
    }
}

// fontconfig pointed at a set-up of its own for the life of the object: a folder of links to the
// given installed font files plus extra rules; the game's font cache starts empty. The system's
// set-up comes back afterwards.
class FontSetUp {
public:
    FontSetUp(const std::vector<std::string>& files, const std::string& rules) {
        char pattern[] = "/tmp/starport_fonts_XXXXXX";
        dir_ = mkdtemp(pattern);
        std::filesystem::create_directory(dir_ / "fonts");
        for (const std::string& f : files)
            std::filesystem::create_symlink(f, dir_ / "fonts" / std::filesystem::path(f).filename());
        std::ofstream(dir_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                           << "<fontconfig><dir>" << (dir_ / "fonts").string() << "</dir><cachedir>"
                                           << (dir_ / "cache").string() << "</cachedir>" << rules << "</fontconfig>\n";
        setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
        FcInitReinitialize();
        set_font_loaders(default_font_loaders());
    }
    ~FontSetUp() {
        unsetenv("FONTCONFIG_FILE");
        FcInitReinitialize();
        set_font_loaders(default_font_loaders());
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

private:
    std::filesystem::path dir_;
};

// Rules that make a face look like another family, or hide it, as a player's system might.
const std::string MONO_NAMED_YAHEI =
    "<match target=\"scan\"><test name=\"family\"><string>WenQuanYi Micro Hei Mono</string></test>"
    "<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Microsoft YaHei</string></edit></match>";
const std::string FIRST_WQY_FACE_HIDDEN =
    "<selectfont><rejectfont><pattern><patelt name=\"family\"><string>WenQuanYi Micro Hei</string></patelt>"
    "</pattern></rejectfont></selectfont>";

// The game font on the font set-ups a player may have. The font file stands in for the game's own
// file where the row has it; "" for the face: start-up stops and names the package to install.
TEST(FontSetUps, GameFontDrawsChineseAtTheDesignedSizeOrStartUpStops) {
    struct Row {
        const char* name;
        std::vector<std::string> installed;
        std::string rules;
        bool font_file;
        std::string face;
        bool synthetic_bold;
    } rows[] = {
        {"font file present", {}, "", true, "WenQuanYi Micro Hei", false},
        {"family present", {WQY, DEJAVU}, MONO_NAMED_YAHEI, false, "WenQuanYi Micro Hei Mono", true},
        {"Chinese substitute", {WQY, DEJAVU, DEJAVU_BOLD, NIMBUS}, "", false, "WenQuanYi Micro Hei", true},
        {"substitute in the second face", {WQY, DEJAVU}, FIRST_WQY_FACE_HIDDEN, false, "WenQuanYi Micro Hei Mono", true},
        {"substitute without Chinese glyphs", {DEJAVU, DEJAVU_BOLD, NIMBUS}, "", false, "", false},
        {"nothing at all", {}, "", false, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FontSetUp set_up(row.installed, row.rules);
        if (row.font_file) {
            FontLoaders with_file = default_font_loaders();
            with_file.file = [](const std::string&, int size) { return Font::from_file(WQY, size); };
            set_font_loaders(with_file);
        }
        if (row.face.empty()) {
            EXPECT_THROW(font(20), FontError);
            try {
                ensure_a_font_loads();
                ADD_FAILURE() << "no font draws Chinese, yet start-up went on";
            } catch (const FontError& e) {
                EXPECT_NE(std::string(e.what()).find("fonts-wqy-microhei"), std::string::npos) << e.what();
            }
            continue;
        }
        for (int size : {20, 64}) {
            const Font& f = font(size);
            EXPECT_EQ(f.face_family(), row.face);
            EXPECT_EQ(f.size(), size);
            EXPECT_TRUE(f.has_glyph(U'星'));
            EXPECT_EQ(f.synthetic_bold(), row.synthetic_bold);
        }
        EXPECT_FALSE(font(20, false).synthetic_bold());
        EXPECT_NO_THROW(ensure_a_font_loads());
    }
}

TEST(Fonts, MissingOrBadFilesFail) {
    EXPECT_THROW(Font::from_file("/no/such/font.ttf", 20), FontError);
    EXPECT_THROW(Font::from_file(SOURCE_DIR "/CMakeLists.txt", 20), FontError);
    EXPECT_THROW(Font::default_font(0), FontError);
    auto f = Font::default_font(20);
    EXPECT_EQ(f->size(), 20);
    EXPECT_FALSE(f->path().empty());
}

}  // namespace
