// The meteor screen: the aimed turret, the beam, the rings, the HUD, the result panels' tips, and
// the gallery shots.
#include <string>
#include <string_view>
#include <vector>

#include "kit/pymath.hpp"
#include "meteor_fixture.hpp"
#include "support/png.hpp"

namespace {

// Pixels are compared for exact equality, so these must equal the drawn colours, and the sampled
// points must lie inside the shapes, away from their edges.
constexpr Color MUZZLE{159, 232, 255};
constexpr Color GREY_DOT{60, 66, 80};
constexpr Color WHITE{255, 255, 255};

}  // namespace

class MeteorScreenTest : public MeteorTest {
protected:
    // Draws the current state without running an update, so timers and ages set by a test are the
    // ones on the picture. Each call takes a new canvas, which lets two pictures be compared.
    Surface shot() {
        Surface s = canvas();
        g().draw_meteor(s, 0, 0);
        return s;
    }
};

TEST_F(MeteorScreenTest, BarrelFollowsTheAimAndTheBeamStartsAtItsMuzzle) {
    struct Case {
        const char* name;
        int shot;  // 0: no shot
        int mx, my;  // a pixel inside the muzzle disc, off the beam
        int bx, by;  // halfway along the barrel
    };
    // The barrel turns about (601, 480) and is 44 long. Upright, its tip is at (601, 436) and its
    // middle at (601, 458). Aimed left, the tip is at 601 - 27.28 = 573.72 and 480 - 34.76 =
    // 445.24, and the middle is near (587, 462). The right case mirrors this.
    for (const Case c : {Case{"upright", 0, 601, 436, 601, 458}, Case{"left", 1, 578, 449, 587, 462},
                         Case{"right", 2, 624, 449, 614, 462}}) {
        SCOPED_TRACE(c.name);
        g().meteor_reset();
        g().mt_fakes.clear();
        // A meteor in each lane lets either shot hit, and a hit is what leaves the beam measured
        // below.
        set_wave({left_at(300.0), right_at(300.0)});
        // The check is needed because mt_fire takes any value but 1 as right, so passing 0 would
        // fire instead of leaving the barrel upright.
        if (c.shot) g().mt_fire(c.shot);
        const Surface s = shot();
        EXPECT_EQ(s.get_at(c.mx, c.my), MUZZLE);
        EXPECT_EQ(s.get_at(c.bx, c.by), (Color{207, 214, 228}));
        if (c.shot) {
            // Halfway along the beam from the muzzle to the meteor that was hit.
            const double gx = c.shot == 1 ? Game::LANE_L : Game::LANE_R;
            // The same tip as the barrel's, kept in fractions. For the left shot the middle of the
            // beam is at height (445.24 + 300) / 2 = 372.62.
            const double tip_x = c.shot == 1 ? 601 - 0.62 * 44 : 601 + 0.62 * 44, tip_y = 480 - 0.79 * 44;
            const int hx = to_int((tip_x + gx) / 2), hy = to_int((tip_y + 300.0) / 2);
            EXPECT_EQ(s.get_at(hx, hy), C_CYAN);
        }
    }
}

TEST_F(MeteorScreenTest, ExplosionRingsGrowWithAge) {
    struct Case {
        int t;
        int ring_r, disc_r;
    };
    // The timer counts down, so 20 is a new ring and 1 its last drawn frame. The ring grows by 2
    // px a frame: 14 at age 0, 16 at age 1, 14 + 2 * 19 = 52 at age 19. The disc grows at its own
    // rate and ends at 28, not at half the ring.
    for (const Case c : {Case{20, 14, 7}, Case{19, 16, 8}, Case{1, 52, 28}}) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        g().meteor_reset();
        g().mt_meteors.clear();
        // The centre is cut to (400, 250), not rounded to (401, 251), and the samples below count
        // from there.
        g().mt_booms = {{400.6, 250.9, c.t}};
        const Surface s = shot();
        EXPECT_EQ(s.get_at(400, 250), (Color{255, 106, 61}));
        EXPECT_EQ(s.get_at(400 + c.disc_r - 1, 250), (Color{255, 106, 61}));
        EXPECT_EQ(s.get_at(400 + c.ring_r - 2, 250), (Color{255, 209, 102}));
        // Two pixels above the ring the backdrop must show, which catches a ring drawn too large.
        EXPECT_EQ(s.get_at(400, 250 - c.ring_r - 2), BACKDROP);
    }
}

TEST_F(MeteorScreenTest, LifeDotsRedForLivesLeftGreyForLivesLost) {
    for (int lives = 0; lives <= 3; ++lives) {
        SCOPED_TRACE(testing::Message() << "lives " << lives);
        g().mt_lives = lives;
        const Surface s = shot();
        // Dot centres are 34 px apart: 110, 144 and 178. With 2 lives the first two are red and
        // the third is grey, and the white outline 11 px above each centre stays in both cases.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.get_at(110 + 34 * i, 52), i < lives ? C_RED : GREY_DOT);
            EXPECT_EQ(s.get_at(110 + 34 * i, 52 - 11), WHITE);
        }
    }
}

TEST_F(MeteorScreenTest, IntroCardHidesTheHudButNotTheScene) {
    g().intro_t = 50;
    // A running message is set up so that the card has something to hide. The last check then
    // finds the message area changed once the intro is over.
    g().mt_msg = "陨石落地! 生命 -1";
    g().mt_msg_t = 30;
    const Surface during = shot();
    EXPECT_EQ(during.get_at(110, 52), BACKDROP);
    EXPECT_EQ(during.get_at(601, 436), MUZZLE);
    g().intro_t = 0;
    const Surface after = shot();
    EXPECT_EQ(after.get_at(110, 52), C_RED);
    EXPECT_FALSE(same_in(during, after, {300, 76, 680, 24}));  // the message line
}

TEST_F(MeteorScreenTest, CoolDownWarningBlinksAndSpentMessagesStayHidden) {
    const Rect warning{561, 416, 70, 12};
    g().t = 0;
    // The reference picture, taken with no cool-down. Any difference inside the warning's
    // rectangle in later pictures is put down to the warning.
    const Surface calm = shot();
    g().mt_cool = 10;
    struct Case {
        int t;
        bool shown;
    };
    // The blink has a period of 8 frames, shown for the first 4: t = 3 is the last frame on, 4 to
    // 7 are off, and 8 is on again.
    for (const Case c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{7, false}, Case{8, true}}) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        g().t = c.t;
        EXPECT_EQ(same_in(calm, shot(), warning), !c.shown);
    }

    g().mt_cool = 0;
    g().t = 0;
    g().mt_msg = "那边没有陨石! 炮塔冷却中…";
    // The text is still there but its time has run out. Drawing must go by the timer, since the
    // text is not cleared when the timer ends.
    g().mt_msg_t = 0;
    EXPECT_TRUE(same_in(calm, shot(), {300, 76, 680, 24}));
}

// The win panel's tip names what its keys do there (Space and a click go on into the endless run,
// R starts again); the over panel keeps the tip every result panel shows.
TEST_F(MeteorScreenTest, ResultPanelTipsMatchTheirKeys) {
    const char* const win_tip = "空格 / 点击: 进入无尽模式      R: 重开";
    struct Case {
        PlayState state;
        std::string_view shown, not_shown;
    };
    for (const Case c : {Case{PlayState::win, win_tip, Game::RESULT_TIP}, Case{PlayState::over, Game::RESULT_TIP, win_tip}}) {
        SCOPED_TRACE(std::string(c.shown));
        g().meteor_reset();
        g().mt_meteors.clear();
        g().mt_state = c.state;
        const Surface s = shot();
        // Each tip is looked for at the place where it would be centred, because the two texts
        // need not be equally wide.
        EXPECT_TRUE(shows_text(s, c.shown, 20, C_ORANGE, centred_x(c.shown, 20), 360));
        EXPECT_FALSE(shows_text(s, c.not_shown, 20, C_ORANGE, centred_x(c.not_shown, 20), 360));
    }
}

// Screens for a person to look at.
TEST_F(MeteorScreenTest, Gallery) {
    // The whole composed frame, as the player sees it.
    auto save = [](const std::string& name) {
        g().draw();
        save_png(g().screen, gallery_path("meteor_" + name + ".png"));
        // Left in place, the burst of one picture would show up in the next.
        g().parts.items.clear();
    };
    g().t = 40;
    g().mt_wave = 3;
    set_wave({right_at(250.0)});
    save("falling");

    set_wave({left_at(180.0), right_at(320.0)});
    g().mt_fire(1);
    // One frame after the shot, so the burst has begun to spread and the right meteor, still part
    // of the wave, has fallen a little.
    g().update_meteor();
    g().parts.update();
    save("turret_beam");

    g().meteor_reset();
    g().mt_wave = 4;
    g().mt_fakes = {{300.0, 120.0, 3.4, 1.4}, {900.0, 260.0, -3.4, 2.1}, {640.0, 60.0, 3.4, 1.8}};
    set_wave({left_at(400.0)});
    save("fakes");

    g().meteor_reset();
    g().mt_meteors.clear();
    // Three ages side by side: a new ring, one in mid-life and one about to vanish.
    g().mt_booms = {{240.0, 540.0, 20}, {1040.0, 300.0, 12}, {700.0, 200.0, 3}};
    save("explosions");

    g().meteor_reset();
    g().mt_wave = 10;
    g().mt_score = 1000;
    g().mt_state = PlayState::win;
    g().mt_meteors.clear();
    save("win");

    g().meteor_reset();
    g().mt_wave = 2;
    g().mt_score = 200;
    g().mt_lives = 0;
    g().mt_state = PlayState::over;
    set_wave({right_at(536.0)});
    save("over");

    g().meteor_reset();
    g().mt_state = PlayState::win;
    g().mt_wave = 10;
    g().mt_score = 1000;
    g().meteor_go_endless();
    // Wave and lives are set after the switch, because it puts the lives back to 3. The wave
    // placed next replaces the meteor it spawned.
    g().mt_wave = 14;
    g().mt_lives = 2;
    set_wave({left_at(150.0), right_at(150.0)});
    g().mt_cool = 10;
    // Puts the blinking cool-down warning in its visible half.
    g().t = 0;
    save("endless_hud");
}
