// The menu screen: the slide-in during the iris, the card hover, the best results and where their
// labels sit on the cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "kit/cache.hpp"
#include "kit/tables.hpp"
#include "support/game_harness.hpp"

namespace {

// The menu alone on a fresh opaque surface, as the composition calls it.
Surface menu_alone(Game& g) {
    Surface s(W, H, Surface::opaque);
    g.menu_btns.clear();
    g.draw_menu(s);
    return s;
}

}  // namespace

TEST(Menu, SlideInPositionsAlongTheIris) {
    struct Slide {
        std::optional<int> iris_t;  // none: after the boot
        int title_y, sub_y;
        int card_x[4];
    };
    const Slide slides[] = {
        {0, 100, 170, {430, 430, 430, 430}},
        {60, 88, 161, {311, 333, 356, 378}},
        {90, 79, 154, {260, 260, 265, 277}},
        {std::nullopt, 76, 152, {260, 260, 260, 260}},
    };
    GameHarness h(false);
    Game& g = h.game();
    for (const Slide& s : slides) {
        if (s.iris_t) {
            g.boot_phase = BootPhase::iris;
            g.boot_t = *s.iris_t;
        } else {
            g.boot_phase.reset();
        }
        const Surface m = menu_alone(g);
        EXPECT_TRUE(shows_text(m, "星 港 署", 64, C_GOLD, centred_x("星 港 署", 64), s.title_y));
        EXPECT_TRUE(shows_text(m, "· 漫 行 号 ·", 24, C_CYAN, centred_x("· 漫 行 号 ·", 24), s.sub_y));
        ASSERT_EQ(g.menu_btns.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(g.menu_btns[i], (Rect{s.card_x[i], 210 + 88 * i, 760, 72}))
                << "card " << i << " at iris " << s.iris_t.value_or(-1);
    }
}

TEST(Menu, ACardLightsUpUnderTheMouseOnlyAfterTheBoot) {
    GameHarness h(false);
    Game& g = h.game();
    h.hover(300, 298 + 30);  // on card 1 at rest
    g.boot_phase = BootPhase::iris;
    g.boot_t = 119;  // cards nearly at rest
    Surface m = menu_alone(g);
    EXPECT_TRUE(shows_text(m, "2) 氧气保卫战", 26, C_TEXT, g.menu_btns[1].x + 28, 298 + 20));
    g.boot_phase.reset();
    m = menu_alone(g);
    EXPECT_TRUE(shows_text(m, "2) 氧气保卫战", 26, C_GOLD, 260 + 28, 298 + 20));
    EXPECT_TRUE(shows_text(m, "1) 经典跑酷", 26, C_TEXT, 260 + 28, 210 + 20));
}

TEST(Menu, BestResults) {
    GameHarness h;
    Game& g = h.game();
    struct Label {
        const char* key;
        const char* text;
    };
    for (const Label l : {Label{"runner", ""}, Label{"oxygen", ""}, Label{"alien", ""}, Label{"meteor", ""}})
        EXPECT_EQ(g.best_score_text(l.key), l.text) << l.key;
    Surface m = menu_alone(g);
    EXPECT_FALSE(shows_text(m, "经典跑酷最佳 0 分 / 0 m", 16, C_DIM, 480, 590));

    g.best.runner = {1230, 118};
    g.best.oxygen = 340;
    g.best.meteor = 2100;
    const Label labels[] = {
        {"runner", "最佳 1230 分"}, {"oxygen", "最佳 340 分"}, {"alien", ""}, {"meteor", "最佳 2100 分"}};
    for (const Label& l : labels) EXPECT_EQ(g.best_score_text(l.key), l.text) << l.key;
    m = menu_alone(g);
    EXPECT_TRUE(shows_text(m, "经典跑酷最佳 1230 分 / 118 m", 16, C_DIM, 480, 590));
    const int oxygen_label_w = font(16).render("最佳 340 分", C_CYAN).get_width();
    EXPECT_TRUE(shows_text(m, "最佳 340 分", 16, C_CYAN, 1020 - 24 - oxygen_label_w, 298 + 27));
}

namespace {

// The first and last column of a band of rows that hold a pixel of exactly colour c ({W, -1}: none).
std::pair<int, int> columns_of(const Surface& s, Color c, int y0, int h) {
    int first = W, last = -1;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = 0; x < W; ++x)
            if (s.get_at(x, y) == c) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

}  // namespace

// Every card with a best: the label ends 24 px inside the card's right edge and starts right of
// the card's description, also for the widest description and a five-digit best.
TEST(Menu, BestLabelsEndInsideTheCardClearOfTheDescription) {
    GameHarness h;
    Game& g = h.game();
    g.best.runner = {58440, 2310};
    g.best.oxygen = 800;
    g.best.alien = 99999;
    g.best.meteor = 12345;
    const Surface m = menu_alone(g);
    for (std::size_t i = 0; i < MODES.size(); ++i) {
        SCOPED_TRACE(MODES[i].key);
        const Rect card = g.menu_btns[i];
        const std::string label = g.best_score_text(MODES[i].key);
        const Surface img = font(16).render(label, C_CYAN);
        EXPECT_TRUE(shows_text(m, label, 16, C_CYAN, card.right() - 24 - img.get_width(), card.y + 27));
        EXPECT_TRUE(shows_text(m, MODES[i].desc, 17, C_DIM, card.x + 300, card.y + 27));
        const auto [desc_first, desc_last] = columns_of(m, C_DIM, card.y + 27, img.get_height());
        const auto [label_first, label_last] = columns_of(m, C_CYAN, card.y + 27, img.get_height());
        EXPECT_LT(desc_last, label_first) << "the label runs into the description";
        EXPECT_LE(label_last, card.right() - 24);
        EXPECT_GT(label_last, card.right() - 24 - 4) << "the label's last glyph ends near its right edge";
    }
}
