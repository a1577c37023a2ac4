// The runner screen: the quiz and repair countdowns and their bars, the HUD gauge colours, the
// rover's slide-in during the intro card, the supernova's alphas, and the gallery shots.
#include <string>
#include <vector>

#include "runner_fixture.hpp"
#include "support/png.hpp"

namespace {

constexpr Color BAR_TRACK{40, 46, 60};
constexpr Color KIT_ORANGE{255, 176, 92};

// The text areas leave out the bars, which also change with the timer: the quiz bar is read at y
// 300 and this area ends at 276.
const Rect QUIZ_SECONDS{930, 236, 150, 40};   // "剩余 N 秒"
const Rect REPAIR_SECONDS{300, 336, 680, 40};  // "N 秒后自动返回机库…"

}  // namespace

// Each helper sets the fields a screen depends on and paints that one screen on a new canvas,
// without playing a frame, so a timer is drawn at exactly the value given.
class RunnerScreenTest : public RunnerTest {
protected:
    static Surface quiz_at(int q_time) {
        at_station();
        g().q_time = q_time;
        Surface s = canvas();
        g().draw_runner_quiz(s);
        return s;
    }
    static Surface repair_at(int auto_t) {
        g().rstate = RunnerState::repair;
        g().auto_t = auto_t;
        Surface s = canvas();
        g().draw_runner_repair(s);
        return s;
    }
};

// The full 1800 frames fill 760 px from x 260, so the width is 760 * q_time / 1800 rounded down:
// 660 gives 278.67, drawn as 278. A q_time of 1 would give 0.42, yet 2 px are expected, so a
// running clock keeps a sliver of bar.
TEST_F(RunnerScreenTest, QuizTimeBarShrinksFromTheRightAndTurnsRed) {
    struct Case {
        int q_time;
        int width;
        Color fill;
    };
    const std::vector<Case> cases = {
        {1800, 760, C_CYAN}, {900, 380, C_CYAN}, {660, 278, C_CYAN},  // 11 s left
        {659, 278, C_RED},                                           // 10 s: urgent
        {7, 2, C_RED},       {1, 2, C_RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("q_time " + std::to_string(c.q_time));
        const Surface s = quiz_at(c.q_time);
        EXPECT_EQ(s.get_at(260, 300), c.fill);
        // The last filled pixel and the one after it pin the width; at 760 the next pixel lies
        // outside the bar, so there is no track to read.
        EXPECT_EQ(s.get_at(260 + c.width - 1, 300), c.fill);
        if (c.width < 760) {
            EXPECT_EQ(s.get_at(260 + c.width, 300), BAR_TRACK);
        }
    }
}

// Whole seconds are q_time / 60 rounded down: 1799 and 1740 both give 29, while 1739 gives 28. The
// last 59 frames therefore read 0.
TEST_F(RunnerScreenTest, QuizCountdownShowsWholeSecondsLeft) {
    struct Case {
        int a, b;
        bool same;  // the seconds text reads the same
    };
    const std::vector<Case> cases = {
        {1800, 1799, false},  // 30 shows for one frame only
        {1799, 1740, true},   // 29
        {1740, 1739, false},  // 29 -> 28
        {60, 59, false},      // 1 -> 0
        {59, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(same_in(quiz_at(c.a), quiz_at(c.b), QUIZ_SECONDS), c.same);
    }
}

// The reference frame and the answered ones share q_time 900, so the answer is what makes them
// differ. Both answers are tried, since either verdict has to take the tip's place.
TEST_F(RunnerScreenTest, TheVerdictReplacesTheTipAndTheButtonsStay) {
    const Rect verdict{220, 440, 840, 50};
    const Rect buttons{260, 320, 760, 96};
    const Surface waiting = quiz_at(900);
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        at_station();
        g().q_time = 900;
        g().runner_answer(answer);
        Surface s = canvas();
        g().draw_runner_quiz(s);
        EXPECT_FALSE(same_in(s, waiting, verdict));
        EXPECT_TRUE(same_in(s, waiting, buttons));
        EXPECT_TRUE(same_in(s, waiting, QUIZ_SECONDS));
        ASSERT_EQ(g().btns.size(), 2u);
        EXPECT_EQ(g().btns[0], (Rect{260, 320, 350, 96}));
        EXPECT_EQ(g().btns[1], (Rect{670, 320, 350, 96}));
    }
}

TEST_F(RunnerScreenTest, RepairCountdownAndBar) {
    struct Case {
        int auto_t;
        int width;
    };
    for (const Case& c : {Case{160, 520}, Case{80, 260}, Case{1, 3}}) {
        SCOPED_TRACE("auto_t " + std::to_string(c.auto_t));
        const Surface s = repair_at(c.auto_t);
        EXPECT_EQ(s.get_at(380 + c.width - 1, 437), KIT_ORANGE);
        if (c.width < 520) {
            EXPECT_EQ(s.get_at(380 + c.width, 437), BAR_TRACK);
        }
    }
    // The text here is auto_t / 60 rounded down plus one: 119 gives 1 + 1 = 2 and 59 gives 0 + 1 =
    // 1, so unlike the quiz clock it does not read 0 while frames are left.
    struct Seconds {
        int a, b;
        bool same;
    };
    // 3 from 160 down to 120, 2 from 119 to 60, 1 below.
    for (const Seconds& c : {Seconds{160, 120, true}, Seconds{120, 119, false}, Seconds{119, 60, true},
                             Seconds{60, 59, false}, Seconds{59, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(same_in(repair_at(c.a), repair_at(c.b), REPAIR_SECONDS), c.same);
    }
}

// Oxygen is cyan from 50, amber from 25 and blinks below that; durability is orange above 30 and
// blinks at 30 or less. A blinking gauge is red at t 0 and 16 and white at t 8.
TEST_F(RunnerScreenTest, GaugeColours) {
    const Color white{255, 255, 255}, amber{255, 209, 102};
    struct Case {
        bool endless;
        double value;
        int t;
        Color fill;
    };
    const std::vector<Case> cases = {
        {false, 24.9, 8, white}, {false, 24.9, 0, C_RED},  {false, 25.0, 0, amber},  {false, 49.99, 8, amber},
        {false, 50.0, 0, C_CYAN}, {false, 100, 8, C_CYAN},  {true, 40, 0, KIT_ORANGE}, {true, 31, 8, KIT_ORANGE},
        {true, 30, 8, white},    {true, 30, 16, C_RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.endless ? "durability " : "oxygen ") + std::to_string(c.value) + " t " +
                     std::to_string(c.t));
        g().endless = c.endless;
        g().oxy = c.value;
        g().durability = int(c.value);
        g().t = c.t;
        Surface s = canvas();
        g().draw_runner_hud(s);
        EXPECT_EQ(s.get_at(50, 76), c.fill);  // below the bar's highlight
    }
}

TEST_F(RunnerScreenTest, TheHudHidesDuringTheIntroCard) {
    g().intro_t = 60;
    Surface s = canvas();
    g().draw_runner_hud(s);
    EXPECT_TRUE(same_in(s, canvas(), s.get_rect()));
}

// Above intro_t 40 the rover stands 5.875 px further left for each frame still to go: at 119 it is
// at 300 - 79 * 5.875 = -164.125.
TEST_F(RunnerScreenTest, TheRoverSlidesInDuringTheIntroCard) {
    struct Case {
        int intro_t;
        double x;
    };
    for (const Case& c : {Case{119, -164.125}, Case{41, 294.125}, Case{40, 300}, Case{0, 300}}) {
        SCOPED_TRACE("intro_t " + std::to_string(c.intro_t));
        g().intro_t = c.intro_t;
        g().t = 7;  // an odd frame: no exhaust
        Surface drawn = canvas();
        // Seeded alike before both paintings, so that random draws made while painting cannot make
        // the two pictures differ.
        rng::seed(3);
        g().draw_runner(drawn, 0, 0);

        Surface expected = canvas();
        rng::seed(3);
        g().ground.draw(expected, 0.0);
        draw_rover(expected, c.x, GY, 0.0, 7, 0.0, {.flame_on = true});
        // draw_runner paints the HUD too, but the HUD stays blank until the intro card is over, so
        // the expected picture has it at intro_t 0 and not at 40, though the rover is already in
        // place.
        if (c.intro_t == 0) g().draw_runner_hud(expected);
        EXPECT_TRUE(same_in(drawn, expected, drawn.get_rect()));
    }
}

// Painting itself adds the puffs to parts, with no update in between: on an even t in play 2, or 5
// when boosting, and none on an odd t or in another state.
TEST_F(RunnerScreenTest, ExhaustOnEvenFramesWhilePlaying) {
    struct Case {
        RunnerState state;
        int t;
        bool boosting;
        std::size_t puffs;
    };
    const std::vector<Case> cases = {
        {RunnerState::play, 2, false, 2}, {RunnerState::play, 3, false, 0}, {RunnerState::play, 4, true, 5},
        {RunnerState::play, 5, true, 0},  {RunnerState::quiz, 2, false, 0}, {RunnerState::win, 2, false, 0},
        {RunnerState::over, 2, true, 0},  {RunnerState::repair, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t " + std::to_string(c.t) + " state " + std::to_string(int(c.state)));
        g().rstate = c.state;
        g().t = c.t;
        g().boosting = c.boosting;
        clear_effects();
        Surface s = canvas();
        g().draw_runner(s, 0, 0);
        EXPECT_EQ(g().parts.items.size(), c.puffs);
    }
}

// Each t is drawn with and without iframes, and a hidden rover makes the two differ. t 3 gives 3 /
// 4 = 0, hidden; t 7 gives 1, shown.
TEST_F(RunnerScreenTest, TheRoverBlinksWhileInvulnerable) {
    const Rect rover_area{PX - 60, GY - 90, 120, 80};
    auto drawn = [](int t, int iframes) {
        g().t = t;
        g().iframes = iframes;
        rng::seed(5);
        Surface s = canvas();
        g().draw_runner(s, 0, 0);
        return s;
    };
    for (const int t : {0, 3, 8, 11}) {  // t // 4 even: hidden
        SCOPED_TRACE(t);
        EXPECT_FALSE(same_in(drawn(t, 9), drawn(t, 0), rover_area));
    }
    for (const int t : {4, 7, 12}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(same_in(drawn(t, 9), drawn(t, 0), rover_area));
    }
}

// On a black canvas a colour channel reads as the alpha of the light painted there. The flash is
// gone by t 14, the disc by 70 and the rings by 150, the inner one about half as strong as the
// outer.
TEST_F(RunnerScreenTest, SupernovaFlashDiscAndRingAlphas) {
    struct Case {
        int t;
        int flash;               // blue at a far corner
        int disc;                // blue at the burst point (no flash frames only)
        int outer, inner;        // ring alphas: blue of the outer line, red of the inner one
    };
    // A -1 leaves a probe out: during the flash its blue would mix into the disc and ring
    // readings.
    const std::vector<Case> cases = {
        {0, 70, -1, -1, -1}, {5, 44, -1, -1, -1}, {13, 4, -1, -1, -1}, {14, 0, 188, 194, 97},
        {69, 0, 3, 116, 58}, {70, 0, 0, 114, 57},  {149, 0, 0, 1, 0},   {150, 0, 0, 0, 0},
    };
    const Color black{0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE("t " + std::to_string(c.t));
        Surface s = canvas(black);
        // The radius is held at 300 whatever the age, so the probes 298 and 294 px from the centre
        // meet the two lines at every t.
        g().draw_supernova(s, {.x = 640, .y = 360, .r = 300, .t = c.t});
        EXPECT_NEAR(s.get_at(5, 5).b, c.flash, 1);
        if (c.disc >= 0) {
            EXPECT_NEAR(s.get_at(640, 360).b, c.disc, 1);
        }
        if (c.outer >= 0) {
            EXPECT_NEAR(s.get_at(640 + 298, 360).b, c.outer, 1);
        }
        if (c.inner >= 0) {
            EXPECT_NEAR(s.get_at(640 + 294, 360).r, c.inner, 1);
        }
    }
    // A ring wider than the screen still shows where it crosses it.
    Surface wide = canvas(black);
    g().draw_supernova(wide, {.x = 640, .y = 360, .r = 700, .t = 14});
    EXPECT_NEAR(wide.get_at(0, 81).b, 194, 1);  // 698.2 px from the burst point

    // One full-screen layer serves every burst.
    const uint32_t* layer = g().supernova_layer->pixels();
    Surface s = canvas(black);
    g().draw_supernova(s, {.x = 400, .y = 100, .r = 50, .t = 3});
    // The same pixel address after a burst of another size and place shows that the layer was kept
    // and not made anew.
    EXPECT_EQ(g().supernova_layer->pixels(), layer);
}

// The expected picture puts the shake into the objects, x 1000 becoming 994 at the same camera,
// while the ground is drawn at 700 unmoved.
TEST_F(RunnerScreenTest, ShakeMovesTheWorldButNotTheGround) {
    // With shx 6, an obstacle at world x 1000 and cam 700 is painted at screen x 294.
    g().cam = 700;
    g().obs = {obstacle("rock", 1000)};
    g().items = {pickup("bottle", 1200, 450)};
    g().iframes = 10;
    g().t = 1;  // the rover blinks out and no exhaust is thrown
    Surface shaken = canvas();
    g().draw_runner(shaken, 6, 0);
    Surface expected = canvas();
    g().ground.draw(expected, 700);
    draw_obstacle(expected, obstacle("rock", 994), 700, 1, g().glow_cyan);
    draw_obstacle(expected, pickup("bottle", 1194, 450), 700, 1, g().glow_cyan);
    // The area starts at y 300, since draw_runner also paints the HUD above it and the expected
    // picture has none.
    EXPECT_TRUE(same_in(shaken, expected, {0, 300, W, H - 300}));
}

// ---- gallery ----

class RunnerGalleryTest : public RunnerTest {
protected:
    // The frame as the player sees it; the rover is shown (not blinking) unless asked.
    static void shot(const std::string& name, bool keep_iframes = false) {
        // Zero iframes stop the blinking, but the change stays in the game: frames played after
        // such a shot run without protection until it is given again.
        if (!keep_iframes) g().iframes = 0;
        g().draw();
        save_png(g().screen, gallery_path("runner_" + name + ".png"));
    }
};

TEST_F(RunnerGalleryTest, Play) {
    invulnerable();
    frames(300);
    EXPECT_FALSE(g().obs.empty());
    shot("play");

    g().runner_jump();
    frames(14);
    shot("jump");

    g().runner_jump();
    shift = true;
    frames(40);
    shot("boost");
    shift = false;

    g().iframes = 0;
    g().runner_crash();
    frames(4);
    shot("crash", true);
}

TEST_F(RunnerGalleryTest, Stations) {
    invulnerable();
    while (g().rstate == RunnerState::play && g().cam < 5000) frames(1);
    // The loop above also ends once the camera reaches 5000, so a station that never came shows up
    // here and not as an endless loop.
    ASSERT_EQ(g().rstate, RunnerState::quiz);
    frames(200);
    shot("quiz");
    g().runner_answer(2);
    frames(10);
    shot("quiz_wrong");

    invulnerable();
    // With the 10 frames before the shot this makes 80, after which the verdict must be over and
    // the rover driving.
    frames(70);
    ASSERT_EQ(g().rstate, RunnerState::play);
    while (g().rstate == RunnerState::play) frames(1);
    frames(30);
    g().runner_answer(1);
    frames(12);
    shot("quiz_right");
}

TEST_F(RunnerGalleryTest, Ends) {
    won();
    shot("win");

    // Starts a new game within the same test, since each ending needs a run of its own.
    SetUp();
    g().best.runner = {8120, 512};
    invulnerable();
    frames(400);
    g().oxy = 4;
    g().iframes = 0;
    g().runner_crash();
    frames(30);
    shot("over");

    SetUp();
    won();
    g().runner_go_endless();
    invulnerable();
    frames(600);
    g().durability = 30;
    shot("endless");

    g().sn = SupernovaRecord{.x = 700, .y = 120};
    frames(6);
    shot("supernova_flash");
    frames(40);
    shot("supernova_ring");

    g().durability = 10;
    g().iframes = 0;
    g().runner_crash();
    frames(20);
    shot("repair");
}
