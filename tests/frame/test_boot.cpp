// The boot story: its timeline without input, the skips, the fade and the service keys.
#include <gtest/gtest.h>

#include <optional>

#include "kit/tables.hpp"
#include "support/game_harness.hpp"

namespace {

// An empty phase means the boot is over. boot_t restarts at 0 when the story or the iris begins,
// but keeps its last value, 120, once the boot has ended.
struct PhaseAt {
    int frame;
    std::optional<BootPhase> phase;
    int boot_t;
};

}  // namespace

TEST(BootStory, TimelineWithoutInput) {
    GameHarness h(false);
    Game& g = h.game();
    // The title ends at frame 144, the story takes 630 frames (144 to 773) and the iris 120 (774
    // to 893). Rows must rise by frame, because one game runs through them all.
    const PhaseAt timeline[] = {
        {1, BootPhase::title, 1},   {143, BootPhase::title, 143}, {144, BootPhase::story, 0},
        {145, BootPhase::story, 1}, {773, BootPhase::story, 629}, {774, BootPhase::iris, 0},
        {893, BootPhase::iris, 119}, {894, std::nullopt, 120},     {900, std::nullopt, 120},
    };
    for (const PhaseAt& p : timeline) {
        while (g.t < p.frame) {
            h.step_logic();
            if (g.t == 774) { EXPECT_EQ(g.parts.items.size(), 28u) << "the burst when the story runs out"; }
            // The iris runs the live menu; the frame on which it ends skips the rest of the update.
            if (g.t == 893) { EXPECT_EQ(g.menu_scroll, 2.0 * 120); }
            // Scrolling adds 2 a frame from frame 774 on, so 774 to 893 make 120 steps, or 240;
            // frame 894 adds nothing and 895 brings 242.
            if (g.t == 894) { EXPECT_EQ(g.menu_scroll, 2.0 * 120); }
            if (g.t == 895) { EXPECT_EQ(g.menu_scroll, 2.0 * 121); }
        }
        EXPECT_EQ(g.boot_phase, p.phase) << "frame " << p.frame;
        EXPECT_EQ(g.boot_t, p.boot_t) << "frame " << p.frame;
    }
}

TEST(BootStory, OnlyTheBootAdvancesDuringTitleAndStory) {
    GameHarness h(false);
    Game& g = h.game();
    g.shake = 5;
    g.msg_t = 5;
    // 200 frames run past the change at frame 144, so the checks below cover both title and story.
    h.step_logic(200);
    EXPECT_EQ(g.menu_scroll, 0.0);
    EXPECT_EQ(g.shake, 5);
    EXPECT_EQ(g.msg_t, 5);
    g.boot_phase = BootPhase::iris;  // the menu runs live under the fade
    g.boot_t = 0;
    h.step_logic();
    EXPECT_EQ(g.menu_scroll, 2.0);
    EXPECT_EQ(g.shake, 4);
}

TEST(BootStory, ASkipInEachPhase) {
    struct Skip {
        const char* what;
        BootPhase from;
        bool by_click;
        std::optional<BootPhase> to;
    };
    const Skip skips[] = {
        {"a key in the title", BootPhase::title, false, BootPhase::iris},
        {"a click in the story", BootPhase::story, true, BootPhase::iris},
        {"a key in the iris", BootPhase::iris, false, std::nullopt},
        {"a click in the iris", BootPhase::iris, true, std::nullopt},
    };
    for (const Skip& s : skips) {
        GameHarness h(false);
        Game& g = h.game();
        g.boot_phase = s.from;
        // Any count but 0 would do: it lets the check below tell a phase that began afresh from
        // one that merely changed its name.
        g.boot_t = 50;
        if (s.by_click)
            h.click(300, 220);  // on the first card
        else
            h.key(SDLK_1);  // a digit skips and starts no mode
        h.events();
        EXPECT_EQ(g.boot_phase, s.to) << s.what;
        if (s.to) { EXPECT_EQ(g.boot_t, 0) << s.what; }
        // Still being in the menu shows that the skip used up the input: neither the digit nor the
        // click on the card went on to start a mode.
        EXPECT_EQ(g.mode, Mode::menu) << s.what;
        EXPECT_TRUE(g.parts.items.empty()) << s.what << ": no burst after a skip";
    }
}

TEST(BootStory, ServiceKeysActWithoutSkipping) {
    GameHarness h(false);
    Game& g = h.game();
    h.step(10);
    h.key(SDLK_F11);
    h.key(SDLK_m);
    h.step();
    EXPECT_TRUE(g.fullscreen);
    EXPECT_EQ(g.boot_phase, BootPhase::title);
    // Ten frames before the keys and one with them: the service keys neither stop the count nor
    // restart it.
    EXPECT_EQ(g.boot_t, 11);
    h.key(SDLK_ESCAPE);  // in fullscreen: back to the window, the story goes on
    EXPECT_FALSE(h.step_catching_exit());
    EXPECT_FALSE(g.fullscreen);
    EXPECT_EQ(g.boot_t, 12);
    // A right click and a key release are not the story's: they reach the normal handling.
    h.click(300, 220, SDL_BUTTON_RIGHT);
    h.key_up(SDLK_SPACE);
    h.step();
    EXPECT_EQ(g.boot_phase, BootPhase::title);
}

TEST(BootStory, FadeAlphaOverTheIris) {
    struct FadeAt {
        int boot_t, alpha;
    };
    // The values fit 255 * (1 - u * u * (3 - 2 * u)) with u = boot_t / 120, rounded down: boot_t
    // 30 gives u = 0.25 and 0.84375 * 255 = 215.2, so 215.
    const FadeAt fades[] = {{0, 255}, {30, 215}, {60, 127}, {90, 39}, {119, 0}, {120, 0}};
    GameHarness h(false);
    Game& g = h.game();
    for (const FadeAt& f : fades) {
        Surface s(4, 4, Surface::opaque);
        s.fill(Color{200, 100, 50});
        g.boot_t = f.boot_t;
        g.draw_fade(s);
        const double keep = (255 - f.alpha) / 255.0;
        const Color c = s.get_at(2, 2);
        EXPECT_NEAR(c.r, 200 * keep, 1) << "boot_t " << f.boot_t;
        EXPECT_NEAR(c.b, 50 * keep, 1) << "boot_t " << f.boot_t;
        EXPECT_EQ(c.a, 255);
    }
}

TEST(BootStory, FadeEnvelope) {
    struct Env {
        double t, fin, fout, end, want;
    };
    // The envelope climbs to 1 over fin, holds until fout and falls to 0 at end: t = 120 gives
    // (144 - 120) / (144 - 96) = 0.5. Past the end it stays at 0, and a fin of 0 means full
    // strength from the first frame.
    const Env envs[] = {
        {0, 36, 96, 144, 0.0},   {18, 36, 96, 144, 0.5},      {96, 36, 96, 144, 1.0},
        {120, 36, 96, 144, 0.5}, {143, 36, 96, 144, 1 / 48.0}, {200, 36, 96, 144, 0.0},
        {0, 0, 96, 144, 1.0},    {96, 0, 96, 144, 1.0},        {125, 24, 100, 126, 1 / 26.0},
    };
    for (const Env& e : envs)
        EXPECT_NEAR(Game::boot_alpha(e.t, e.fin, e.fout, e.end), e.want, 1e-12) << "t " << e.t;
}

TEST(BootStory, TitleFramesComeUpFromBlack) {
    GameHarness h(false);
    Game& g = h.game();
    // A backdrop pixel away from every text and star: the sky near the top-left corner.
    const int x = 3, y = 700;
    const Color bg = g.boot_bg.get_at(x, y);
    struct Lead {
        int boot_t, alpha;
    };
    // The black cover thins out evenly over 30 frames: 255 * (1 - 1 / 30) = 246.5 is cut to 246,
    // and at 30 nothing is left of it.
    for (const Lead l : {Lead{1, 246}, Lead{29, 8}, Lead{30, 0}}) {
        g.boot_t = l.boot_t;
        g.draw();
        const double keep = (255 - l.alpha) / 255.0;
        EXPECT_NEAR(h.pixel(x, y).r, bg.r * keep, 1) << "boot_t " << l.boot_t;
        EXPECT_NEAR(h.pixel(x, y).b, bg.b * keep, 1) << "boot_t " << l.boot_t;
    }
}

TEST(BootStory, StoryDotsFollowTheLine) {
    GameHarness h(false);
    Game& g = h.game();
    g.boot_phase = BootPhase::story;
    struct Line {
        int boot_t, gold_dot;
    };
    // Five lines share the 630 story frames, 126 each, so the gold dot is boot_t / 126 rounded
    // down: 125 gives 0, 126 gives 1 and the last frame, 629, gives 4.
    for (const Line l : {Line{0, 0}, Line{125, 0}, Line{126, 1}, Line{629, 4}}) {
        g.boot_t = l.boot_t;
        g.draw();
        for (int k = 0; k < 5; ++k) {
            const Color want = k == l.gold_dot ? C_GOLD : Color{58, 66, 84};
            EXPECT_EQ(h.pixel(592 + 24 * k, 524), want) << "boot_t " << l.boot_t << " dot " << k;
        }
    }
}
