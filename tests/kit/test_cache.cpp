// The layer cache, the font chain with injected loaders, clamp and rot_pts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "kit/cache.hpp"
#include "kit/config.hpp"

namespace {

// The cache is shared by the whole program, so it is emptied before and after each test; sizes and
// paint counts then start from zero.
class LayerCache : public ::testing::Test {
protected:
    void SetUp() override { surface_cache_clear(); }
    void TearDown() override { surface_cache_clear(); }

    int paints = 0;
    Surface get(int i) {
        // The red value comes from the key, so a pixel tells which key a layer was painted for,
        // and paints counts the real paintings as opposed to hits.
        return cached_surface(cache_key("layer", i), 4, 3, [this, i](Surface& s) {
            ++paints;
            s.fill({i % 256, 0, 0, 255});
        });
    }
};

TEST_F(LayerCache, HitReturnsTheSameLayerIgnoringSizeAndCallback) {
    Surface first = get(7);
    // Asks for 50x50 under a key stored as 4x3. The key alone decides, so the caller has to put
    // into it whatever changes the picture, its size included.
    Surface again = cached_surface(cache_key("layer", 7), 50, 50, [](Surface&) { FAIL() << "painted on a hit"; });
    // Equal pixel pointers show that both handles share one layer and not two equal ones.
    EXPECT_EQ(again.pixels(), first.pixels());
    EXPECT_EQ(again.get_width(), 4);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(again.get_at(0, 0), (Color{7, 0, 0, 255}));
}

TEST_F(LayerCache, KeysCompareByEveryPart) {
    auto paint = [](Surface&) {};
    Surface a = cached_surface(cache_key("glass", 10, 20, 5, 100), 10, 20, paint);
    Surface b = cached_surface(cache_key("glass", 10, 20, 5, 101), 10, 20, paint);
    Surface c = cached_surface(cache_key("glass_glow", 10, 20, 5, Color{1, 2, 3}), 10, 20, paint);
    Surface d = cached_surface(cache_key("glass_glow", 10, 20, 5, Color{1, 2, 4}), 10, 20, paint);
    // Written without separators, this key and the first one would both read glass10205100.
    Surface e = cached_surface(cache_key("glass", 1, 0, 20, 5, 100), 10, 20, paint);  // parts stay apart
    EXPECT_EQ(surface_cache_size(), 5u);
    EXPECT_NE(a.pixels(), b.pixels());
    EXPECT_NE(c.pixels(), d.pixels());
}

// The cache holds 256 layers and drops the earliest inserted; a hit does not move a layer back in
// the queue.
TEST_F(LayerCache, FirstInFirstOutRegardlessOfHits) {
    Surface kept_first = get(0);
    for (int i = 1; i < 256; ++i) {
        get(i);
        get(0);  // requested every frame: still the earliest inserted
    }
    EXPECT_EQ(surface_cache_size(), 256u);
    // One painting for each key from 0 to 255; the repeated requests for key 0 were all hits.
    EXPECT_EQ(paints, 256);
    get(256);
    EXPECT_EQ(surface_cache_size(), 256u);
    EXPECT_EQ(kept_first.get_at(3, 2), (Color{0, 0, 0, 255}));  // a handed-out layer outlives its entry
    get(0);  // gone: painted again, and pushes out key 1
    // Key 256 was painting 257 and pushed out key 0, so key 0 is now painting 258.
    EXPECT_EQ(paints, 258);
    get(2);
    EXPECT_EQ(paints, 258);
    get(1);
    // Key 2 was a hit just before, while key 1 had been pushed out by the return of key 0.
    EXPECT_EQ(paints, 259);
    EXPECT_EQ(surface_cache_size(), 256u);
}

// The exception reaches the caller and leaves no half-painted layer behind, so the same key is
// painted afresh next time.
TEST_F(LayerCache, FailingCallbackStoresNothing) {
    auto failing = [](Surface&) { throw std::runtime_error("paint failed"); };
    EXPECT_THROW(cached_surface(cache_key("broken", 1), 2, 2, failing), std::runtime_error);
    EXPECT_EQ(surface_cache_size(), 0u);
    bool painted = false;
    cached_surface(cache_key("broken", 1), 2, 2, [&](Surface&) { painted = true; });
    EXPECT_TRUE(painted);
    EXPECT_EQ(surface_cache_size(), 1u);
}

TEST_F(LayerCache, FreshLayerIsTransparentOfTheGivenSize) {
    // The check sits inside the callback because that is where the layer can be seen before
    // anything is drawn on it.
    Surface s = cached_surface(cache_key("plain"), 5, 6, [](Surface& s) { EXPECT_EQ(s.get_at(4, 5), (Color{0, 0, 0, 0})); });
    EXPECT_TRUE(s.has_alpha());
    EXPECT_EQ(s.get_rect(), (Rect{0, 0, 5, 6}));
}

// The font chain: which loaders are asked, in which order, with which arguments. A way may fail,
// give a font without Chinese glyphs (which counts as failing) or give a Chinese font.
enum class Way { fails, latin, chinese };

// Replaces the three loaders with ones that log each call and give a chosen outcome. The loaders
// are global and hold a pointer to the fixture, so TearDown has to put the default ones back
// before it is destroyed.
class FontChain : public ::testing::Test {
protected:
    void TearDown() override { set_font_loaders(default_font_loaders()); }

    std::vector<std::string> calls;
    void install(Way file, Way family, Way fallback) {
        set_font_loaders({
            [=, this](const std::string& path, int size) {
                // Logged before the outcome, so a loader that throws still leaves its call in the
                // list.
                calls.push_back("file " + path + " " + std::to_string(size));
                return outcome(file, size);
            },
            [=, this](const std::string& family_name, int size, bool bold) {
                calls.push_back("family " + family_name + " " + std::to_string(size) + (bold ? " bold" : ""));
                return outcome(family, size);
            },
            [=, this](int size) {
                calls.push_back("default " + std::to_string(size));
                return outcome(fallback, size);
            },
        });
    }

private:
    // The two successful ways load real fonts by family name, so the tests need both families
    // installed.
    static std::shared_ptr<Font> outcome(Way way, int size) {
        switch (way) {
            case Way::fails: throw FontError("no font");
            case Way::latin: return Font::from_family("DejaVu Sans", size, false);
            case Way::chinese: return Font::from_family("WenQuanYi Micro Hei", size, false);
        }
        return nullptr;
    }
};

const std::string FILE_CALL = R"(file C:\Windows\Fonts\msyhbd.ttc 20)";

TEST_F(FontChain, EachWayIsTriedOnlyWhenTheOneBeforeFails) {
    using enum Way;
    // The bold flag goes to the family loader only; the file call is the same for both. The last
    // resort is asked for size 26 where 20 was wanted, and the font reports 26.
    struct Row {
        Way file, family;
        bool bold;
        std::vector<std::string> calls;
        int size;
    } rows[] = {
        {chinese, chinese, true, {FILE_CALL}, 20},
        {fails, chinese, true, {FILE_CALL, "family microsoftyahei 20 bold"}, 20},
        {latin, chinese, true, {FILE_CALL, "family microsoftyahei 20 bold"}, 20},
        {fails, chinese, false, {FILE_CALL, "family microsoftyahei 20"}, 20},
        {fails, fails, true, {FILE_CALL, "family microsoftyahei 20 bold", "default 26"}, 26},
        {fails, latin, true, {FILE_CALL, "family microsoftyahei 20 bold", "default 26"}, 26},
    };
    for (const Row& row : rows) {
        calls.clear();
        // Installing loaders also has to forget the fonts already loaded: most rows ask for the
        // same size and flag, and a stored font would leave calls empty.
        install(row.file, row.family, chinese);
        const Font& f = font(20, row.bold);
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(f.size(), row.size);
        EXPECT_TRUE(f.has_glyph(U'星'));
    }
}

TEST_F(FontChain, LoadsOncePerSizeAndBoldFlag) {
    install(Way::chinese, Way::chinese, Way::chinese);
    const Font& a = font(20);
    const Font& b = font(20);
    // A different font from the first, so leaving the flag out means bold.
    const Font& c = font(20, false);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FontChain, WhenNoWayGivesChineseNothingIsStoredAndStartUpNamesThePackage) {
    for (Way last : {Way::fails, Way::latin}) {
        calls.clear();
        install(Way::fails, Way::latin, last);
        EXPECT_THROW(font(20), FontError);
        // One call each to the file, the family and the default loader.
        EXPECT_EQ(calls.size(), 3u);
        EXPECT_THROW(font(20), FontError);
        EXPECT_EQ(calls.size(), 6u);  // the next request starts again at the file
        // Caught by hand because the text of the message is checked too, not just the type.
        try {
            ensure_a_font_loads();
            FAIL() << "no font, yet start-up went on";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find("fonts-wqy-microhei"), std::string::npos) << e.what();
        }
    }
    install(Way::fails, Way::fails, Way::chinese);
    EXPECT_NO_THROW(ensure_a_font_loads());
}

TEST(Clamp, RowsOfTheRule) {
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-1, 0, 3), 0);
    EXPECT_EQ(clamp(2.5, 0, 3), 2.5);
    EXPECT_EQ(clamp(1.4, 0, 1), 1.0);
    EXPECT_EQ(clamp(0.5, 1, 0), 1.0);  // the lower bound is tested first
    // 2 is not below the lower bound 1, so the upper bound 0 applies, even with the bounds the
    // wrong way round.
    EXPECT_EQ(clamp(2, 1, 0), 0);
    // NaN compares false with both bounds and so passes through unchanged.
    EXPECT_TRUE(std::isnan(clamp(std::numeric_limits<double>::quiet_NaN(), 0, 1)));
}

TEST(RotPts, TurnsClockwiseOnScreenAndMoves) {
    EXPECT_TRUE(rot_pts({}, 5, 5, 1.0).empty());
    std::vector<Vec2> pts = {{10, 0}, {0, 10}, {-3, 4}};
    auto moved = rot_pts(pts, 100, 50, 0);
    ASSERT_EQ(moved.size(), 3u);
    // With no turn the pivot is just added: (-3 + 100, 4 + 50) = (97, 54).
    EXPECT_EQ(moved[2], (Vec2{97, 54}));
    // A quarter turn takes (x, y) to (-y, x) with y pointing down, so (-3, 4) becomes (-4, -3) and
    // lands on (96, 47). The cosine of PI / 2 is not exactly zero in floating point, hence the
    // tolerances.
    auto turned = rot_pts(pts, 100, 50, PI / 2);
    EXPECT_NEAR(turned[0].x, 100, 1e-9);
    EXPECT_NEAR(turned[0].y, 60, 1e-9);  // (10, 0) lands below the pivot
    EXPECT_NEAR(turned[1].x, 90, 1e-9);
    EXPECT_NEAR(turned[1].y, 50, 1e-9);
    EXPECT_NEAR(turned[2].x, 96, 1e-9);
    EXPECT_NEAR(turned[2].y, 47, 1e-9);
}

}  // namespace
