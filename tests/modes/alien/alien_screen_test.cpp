// The alien screen: what the intro card hides, the card and buttons only while judging, the
// traveller counter, the message colours, the oxygen bar, and the gallery shots.
#include <string>
#include <vector>

#include "alien_fixture.hpp"

namespace {

const Rect CARD_AREA{360, 130, 560, 250};
// Spans both buttons and the gap between them, from 360 to 670 + 250 = 920.
const Rect BUTTON_AREA{360, 410, 560, 74};
const Rect HUD_AREA{24, 22, 1232, 80};  // both panels and the rule
const Rect COUNTER_AREA{980, 64, 120, 24};
const Rect MESSAGE_AREA{W / 2 - 200, 500, 400, 28};

}  // namespace

class AlienScreenTest : public AlienTest {
protected:
    // The tests compare shots pixel by pixel, so two shots may differ only through the state set
    // before them.
    static Surface shot() { return seeded_shot(&Game::draw_alien); }
};

TEST_F(AlienScreenTest, IntroCardLeavesOnlyTheScene) {
    g().al_card = legal_card();
    g().al_msg = "判断正确! 得分 +100  氧气 -2";
    // The message is still running, so only the intro card can be what keeps it off the screen.
    g().al_msg_t = 30;
    g().intro_t = 50;
    const Surface with_card = shot();
    EXPECT_TRUE(g().al_btns.empty());
    for (const Rect area : {CARD_AREA, BUTTON_AREA, HUD_AREA}) {
        // Nothing but the sky backdrop, the saucer's beam and the headlight there.
        EXPECT_FALSE(has_colour(with_card, area, C_TEXT) || has_colour(with_card, area, C_DIM));
    }
    EXPECT_FALSE(has_colour(with_card, MESSAGE_AREA, C_GREEN));

    // Nothing else changes between the two shots, so every difference below comes from the intro
    // card.
    g().intro_t = 0;
    const Surface after = shot();
    EXPECT_EQ(g().al_btns.size(), 2u);
    EXPECT_FALSE(same_in(with_card, after, CARD_AREA));
    EXPECT_FALSE(same_in(with_card, after, HUD_AREA));
    EXPECT_TRUE(has_colour(after, MESSAGE_AREA, C_GREEN));
}

TEST_F(AlienScreenTest, CardAndButtonsOnlyWhileJudging) {
    g().al_card = legal_card();
    const Surface judging = shot();
    const std::vector<Rect> drawn = {{360, 410, 250, 74}, {670, 410, 250, 74}};
    EXPECT_EQ(g().al_btns, drawn);

    // Rectangles that no drawing would produce. They show that drawing a finished round neither
    // refills nor empties the list, whereas drawing under the intro card leaves it empty.
    const std::vector<Rect> stale = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    for (const PlayState end : {PlayState::win, PlayState::over}) {
        g().al_state = end;
        g().al_btns = stale;
        const Surface s = shot();
        EXPECT_EQ(g().al_btns, stale);
        EXPECT_FALSE(same_in(s, judging, BUTTON_AREA));
        EXPECT_TRUE(same_in(s, judging, HUD_AREA));  // the panels and the rule stay
    }
}

TEST_F(AlienScreenTest, TravellerCounterStopsAtFive) {
    const auto counter_at = [](int idx) {
        g().al_idx = idx;
        return shot();
    };
    // Index 3 is the fourth traveller and 4 the fifth. After the last verdict the index is 5, and
    // the counter must still show the fifth.
    const Surface fourth = counter_at(3), fifth = counter_at(4), after_last = counter_at(5);
    EXPECT_FALSE(same_in(fourth, fifth, COUNTER_AREA));
    EXPECT_TRUE(same_in(fifth, after_last, COUNTER_AREA));
}

TEST_F(AlienScreenTest, MessageColourFollowsTheVerdict) {
    struct Case {
        const char* msg;
        Color shown, absent;
    };
    // Only the text and its timer are set, with no verdict given, so the colour has to follow from
    // the message itself.
    for (const Case c : {Case{"判断正确! 得分 +100  氧气 -2", C_GREEN, C_RED},
                         Case{"判断错误! 得分 -20  氧气 -15", C_RED, C_GREEN}}) {
        SCOPED_TRACE(c.msg);
        g().al_msg = c.msg;
        // The last value at which the message is still drawn; at 0 it is gone.
        g().al_msg_t = 1;
        Surface s = shot();
        EXPECT_TRUE(has_colour(s, MESSAGE_AREA, c.shown));
        EXPECT_FALSE(has_colour(s, MESSAGE_AREA, c.absent));
        g().al_msg_t = 0;
        s = shot();
        EXPECT_FALSE(has_colour(s, MESSAGE_AREA, c.shown));
    }
}

TEST_F(AlienScreenTest, OxygenBarTurnsRedAtForty) {
    struct Case {
        double oxygen;
        Color fill;
    };
    // 40 belongs to the red side, and four wrong verdicts lead there: 100 - 4 * 15. 42 lies just
    // above it.
    for (const Case c : {Case{42, C_CYAN}, Case{40, C_RED}, Case{25, C_RED}}) {
        SCOPED_TRACE(c.oxygen);
        g().al_oxy = c.oxygen;
        // A point near the left end, which the bar still covers at 25.
        EXPECT_EQ(shot().get_at(60, 78), c.fill);
    }
}

TEST_F(AlienScreenTest, Gallery) {
    const auto save = [](const std::string& name) {
        save_gallery_shot(&Game::draw_alien, "alien_" + name + ".png");
    };
    g().t = 50;
    g().al_card = legal_card();
    save("card");

    g().al_choose(1);
    // The verdict has dealt a random card; a fixed one takes its place for the picture.
    g().al_card = illegal_card();
    // Only the particles move on, so the burst spreads while the message and the flash stay as the
    // verdict set them.
    for (int i = 0; i < 6; ++i) g().parts.update();
    save("right");

    // Otherwise the burst of the right verdict would still be in the picture of the wrong one.
    g().parts.items.clear();
    g().al_choose(1);
    for (int i = 0; i < 6; ++i) g().parts.update();
    save("wrong");

    g().parts.items.clear();
    // Two verdicts have been given above, so three more make five and bring up the result screen.
    for (int i = 0; i < 3; ++i) g().al_choose(1);
    save("result");
}
