// Text through the installed Chinese font: real glyphs of the text colour, empty texts, the text cache.
#include <gtest/gtest.h>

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

TEST(Fonts, FamilyMatchesOnlyAnInstalledFamilyIgnoringCaseAndSpaces) {
    struct Row {
        const char* family;
        bool found;
    } rows[] = {{"WenQuanYi Micro Hei", true}, {"wenquanyimicrohei", true}, {"WENQUANYI MICROHEI", true},
                {"microsoftyahei", false},     {"NoSuchFamilyAtAll", false}, {"", false}};
    for (auto row : rows) {
        if (row.found)
            EXPECT_NO_THROW(Font::from_family(row.family, 20, true)) << row.family;
        else
            EXPECT_THROW(Font::from_family(row.family, 20, true), FontError) << row.family;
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
