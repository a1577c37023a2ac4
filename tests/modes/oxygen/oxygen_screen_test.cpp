// The oxygen screen: what the intro card hides, the gauges' colours and fills, the buttons that
// only a due choice shows, and the gallery shots.
#include <string>
#include <vector>

#include "oxygen_fixture.hpp"

namespace {

constexpr Color TRACK{24, 30, 44};

const Rect CHOICE_AREA{300, 102, 680, 73};  // both buttons and the hint, clear of gauges and panel
const Rect WALL_AREA{745, 420, 70, 130};
const Rect OXYGEN_PANEL{24, 22, 380, 78};

}  // namespace

class OxygenScreenTest : public OxygenTest {
protected:
    static Surface shot() { return seeded_shot(&Game::draw_oxygen); }
};

TEST_F(OxygenScreenTest, IntroCardHidesObstacleGaugesAndButtons) {
    waiting(OxObstacle::wall);
    const Surface with_card = [] {
        g().intro_t = 60;
        return shot();
    }();
    EXPECT_TRUE(g().ox_btns.empty());
    EXPECT_TRUE(only_colour(with_card, OXYGEN_PANEL, BACKDROP));

    g().ox_ob_x = 5000;  // nothing to draw
    const Surface without_obstacle = shot();
    EXPECT_TRUE(same_in(with_card, without_obstacle, WALL_AREA));

    g().intro_t = 0;
    g().ox_ob_x = Game::OX_STOP_X;
    const Surface after_card = shot();
    EXPECT_FALSE(same_in(with_card, after_card, WALL_AREA));
    EXPECT_FALSE(only_colour(after_card, OXYGEN_PANEL, BACKDROP));
    EXPECT_EQ(g().ox_btns.size(), 2u);
}

TEST_F(OxygenScreenTest, GaugesShowOxygenAndDistance) {
    struct Case {
        double oxygen, metres;
        Color oxygen_fill;              // inside the fill, below its highlight
        Color at_1000, at_1100, at_1180;  // along the distance bar
    };
    const std::vector<Case> cases = {
        {43, 0, C_CYAN, TRACK, TRACK, TRACK},
        {40, 400, C_RED, C_GREEN, TRACK, TRACK},
        {13, 860, C_RED, C_GREEN, C_GREEN, C_GREEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oxygen << " oxygen, " << c.metres << " m");
        waiting(OxObstacle::gap, c.metres, c.oxygen);
        const Surface s = shot();
        EXPECT_EQ(s.get_at(60, 78), c.oxygen_fill);
        EXPECT_EQ(s.get_at(1000, 40), c.at_1000);
        EXPECT_EQ(s.get_at(1100, 40), c.at_1100);
        EXPECT_EQ(s.get_at(1180, 40), c.at_1180);
    }
}

TEST_F(OxygenScreenTest, ButtonsShowOnlyWhileAChoiceIsDue) {
    // The scene alone, as the intro card leaves it: the headlight crosses the buttons' area.
    waiting(OxObstacle::wall);
    g().intro_t = 1;
    const Surface scene = shot();
    g().intro_t = 0;

    const std::vector<Rect> stale = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    struct Case {
        const char* name;
        OxPhase phase;
        PlayState state;
    };
    for (const Case c : {Case{"approach", OxPhase::approach, PlayState::play},
                         Case{"pass", OxPhase::pass, PlayState::play},
                         Case{"won", OxPhase::pass, PlayState::win},
                         Case{"over", OxPhase::pass, PlayState::over}}) {
        SCOPED_TRACE(c.name);
        g().ox_phase = c.phase;
        g().oxstate = c.state;
        g().ox_btns = stale;
        const Surface s = shot();
        EXPECT_EQ(g().ox_btns, stale);
        EXPECT_TRUE(same_in(s, scene, CHOICE_AREA));
    }

    g().ox_phase = OxPhase::choose;
    g().oxstate = PlayState::play;
    const Surface s = shot();
    const std::vector<Rect> drawn = {{310, 90, 300, 70}, {670, 90, 300, 70}};
    EXPECT_EQ(g().ox_btns, drawn);
    EXPECT_FALSE(same_in(s, scene, CHOICE_AREA));
}

TEST_F(OxygenScreenTest, Gallery) {
    const auto save = [](const std::string& name) {
        save_gallery_shot(&Game::draw_oxygen, "oxygen_" + name + ".png");
    };
    // The mode and the effects it throws, without the frame's other layers.
    const auto advance = [](int frames) {
        for (int i = 0; i < frames; ++i) {
            g().update_oxygen();
            g().parts.update();
            g().floats.update();
        }
    };
    g().t = 30;
    updates(30);
    save("approach");

    waiting(OxObstacle::wall, 240, 73);
    g().ox_scroll = 900;
    save("choice");

    g().ox_choose('A');
    advance(12);
    save("hop");

    clear_effects();
    waiting(OxObstacle::gap, 800, 40);
    g().ox_choose('B');
    updates(57);
    save("win");

    clear_effects();
    SetUp();
    waiting(OxObstacle::gap, 460, 4);
    g().ox_choose('A');
    advance(8);
    save("over");
}
