// The key map and the click map through the real event queue: each case puts the game into a mode
// and sub-state, pushes real events, lets the dispatch handle them and reads what it reached.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/game_harness.hpp"

namespace {

// What one frame's input reached, read from marks the setup leaves on the state.
enum class Reached {
    // One value per outcome the table can expect. The four start values also stand for a restart
    // of the mode already running, which the mode alone would not show.
    nothing, start_runner, start_oxygen, start_alien, start_meteor, menu, hop, jump, answer, endless, choose_a, choose_b, release, detain, fire_left, fire_right,
};

// Turns an outcome into text so that a failed case prints names instead of numbers. The switch has
// no default, which lets a compiler warn when a new enumerator is left out; "?" is returned just
// for a value outside the list.
const char* name_of(Reached r) {
    switch (r) {
        case Reached::nothing: return "nothing";
        case Reached::start_runner: return "start_runner";
        case Reached::start_oxygen: return "start_oxygen";
        case Reached::start_alien: return "start_alien";
        case Reached::start_meteor: return "start_meteor";
        case Reached::menu: return "menu";
        case Reached::hop: return "hop";
        case Reached::jump: return "jump";
        case Reached::answer: return "answer";
        case Reached::endless: return "endless";
        case Reached::choose_a: return "choose_a";
        case Reached::choose_b: return "choose_b";
        case Reached::release: return "release";
        case Reached::detain: return "detain";
        case Reached::fire_left: return "fire_left";
        case Reached::fire_right: return "fire_right";
    }
    return "?";
}

// Puts the game into `m` with every mark cleared: no intro card running, no banner, no effects.
void enter(Game& g, Mode m) {
    // The start calls come first because they set up the mode and leave marks of their own, such
    // as the intro count, which the lines below then wipe.
    switch (m) {
        case Mode::runner: g.start_runner(); break;
        case Mode::oxygen: g.start_oxygen(); break;
        case Mode::alien: g.start_alien(); break;
        case Mode::meteor: g.start_meteor(); break;
        case Mode::menu: g.to_menu(); break;
    }
    // A start sets this to 120, and reached() takes 120 as proof of a start. Left in place, it
    // would make a case that does nothing look like a restart.
    g.intro_t = 0;
    g.msg_t = 0;
    g.parts.items.clear();
    g.rings.items.clear();
    g.floats.items.clear();
    // Any letter other than 'A' and 'B' will do, as those are the two that reached() looks for.
    g.ox_pass_kind = '?';
    g.mt_aim.reset();
    g.mt_cool = 0;
}

// Works out the outcome from the state left behind, with the first match winning. `before` is the
// mode the case began in: without it, a game that was in the menu all along could not be told from
// one that went back there. It must run before the next update, since the exact counts it compares
// with, such as 120, would have moved on by then.
Reached reached(const Game& g, Mode before) {
    if (g.mode == Mode::menu && before != Mode::menu) return Reached::menu;
    // Tested ahead of the marks of single modes, so that a fresh start is reported as such
    // whatever else the new mode has set.
    if (g.intro_t == 120) {
        switch (g.mode) {
            case Mode::runner: return Reached::start_runner;
            case Mode::oxygen: return Reached::start_oxygen;
            case Mode::alien: return Reached::start_alien;
            case Mode::meteor: return Reached::start_meteor;
            case Mode::menu: break;
        }
    }
    if (g.egg_car) return Reached::hop;
    // Three marks tell the runner's outcomes apart: a banner count of 150 for going on endlessly,
    // a feedback count of 80 for an answer just given, and a ring for a jump. enter() clears the
    // banner and the rings, so what is found here came from the input.
    if (g.mode == Mode::runner) {
        if (g.msg_t == 150) return Reached::endless;
        if (g.q_fb == 80) return Reached::answer;
        if (!g.rings.items.empty()) return Reached::jump;
    }
    if (g.mode == Mode::oxygen && g.ox_pass_kind == 'A') return Reached::choose_a;
    if (g.mode == Mode::oxygen && g.ox_pass_kind == 'B') return Reached::choose_b;
    // The alien setup shows a traveller who may pass: releasing scores +100, detaining -20.
    if (g.mode == Mode::alien && g.al_score == 100) return Reached::release;
    if (g.mode == Mode::alien && g.al_score == -20) return Reached::detain;
    // Looked at before the aim, so going on from the win panel is reported as endless even if an
    // aim were set as well.
    if (g.mode == Mode::meteor && g.mt_endless) return Reached::endless;
    if (g.mode == Mode::meteor && g.mt_aim == Side::left) return Reached::fire_left;
    if (g.mode == Mode::meteor && g.mt_aim == Side::right) return Reached::fire_right;
    return Reached::nothing;
}

// A key press uses k and leaves x and y at 0; a click uses x and y and leaves k at 0. The kind
// decides which of them the test reads.
struct Input {
    enum { key, click } kind;
    SDL_Keycode k = 0;
    int x = 0, y = 0;
};
Input press(SDL_Keycode k) { return {Input::key, k}; }
Input click(int x, int y) { return {Input::click, 0, x, y}; }

// One row of the table: enter() sets the mode, `state` adjusts it, `input` is pushed as a real
// event and `expect` is compared with what reached() finds. `what` is the label printed on a
// failure.
struct Case {
    std::string what;
    Mode mode;
    std::function<void(Game&)> state;  // the sub-state, after entering the mode
    Input input;
    Reached expect;
};

// For rows that need no more than the fresh mode, so the test can call `state` without checking
// for an empty function.
void none(Game&) {}

// The table is built on the first call by a lambda that is run on the spot, and later calls return
// the same vector. The helpers inside build the sub-states, so that a row can name its starting
// point in a word.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = [] {
        using RS = RunnerState;
        using PS = PlayState;
        // Returns a function that sets the state later. It has to capture s by value, because the
        // parameter is gone by the time the test calls it.
        auto rs = [](RS s) { return [s](Game& g) { g.rstate = s; }; };
        // A question open for an answer: no feedback count is running. The options are placed by
        // hand, since the table's test handles events without drawing a frame. With W = 1280 they
        // span x 260 to 609 and 670 to 1019, so the click at W / 2 = 640 falls in the gap.
        auto quiz_waiting = [](Game& g) {
            g.rstate = RunnerState::quiz;
            g.q_fb = 0;
            g.btns = {Rect{W / 2 - 380, 320, 350, 96}, Rect{W / 2 + 30, 320, 350, 96}};
        };
        // The same options with the feedback count part-way. The click at x = 340, y = 350 is
        // inside option 1, so the feedback must be what stops it. The count of 40 also differs
        // from the 80 that marks a new answer.
        auto quiz_feedback = [](Game& g) {
            g.rstate = RunnerState::quiz;
            g.q_fb = 40;
            g.btns = {Rect{W / 2 - 380, 320, 350, 96}, Rect{W / 2 + 30, 320, 350, 96}};
        };
        // The choose phase is set by hand so that A and B are open at once. The second button
        // spans x 670 to 969 and y 90 to 159, so the row that clicks at W / 2 + 329, 159 hits its
        // last pixel.
        auto ox = [](PS s) {
            return [s](Game& g) {
                g.oxstate = s;
                g.ox_phase = OxPhase::choose;
                g.ox_btns = {Rect{W / 2 - 330, 90, 300, 70}, Rect{W / 2 + 30, 90, 300, 70}};
            };
        };
        // The score starts at 0 and the traveller is made legal, so that one verdict leaves
        // exactly 100 or -20, the two values reached() knows. The second button ends at x 919 and
        // y 483, which is where the detain row clicks.
        auto al = [](PS s) {
            return [s](Game& g) {
                g.al_state = s;
                g.al_score = 0;
                if (g.al_card) g.al_card->legal = true;
                g.al_btns = {Rect{W / 2 - 280, 410, 250, 74}, Rect{W / 2 + 30, 410, 250, 74}};
            };
        };
        // No buttons are needed here: a click in play fires by screen half, with 639 the last
        // column of the left and 640 the first of the right.
        auto mt = [](PS s) { return [s](Game& g) { g.mt_state = s; }; };
        // Rows come in groups by mode, and many pin what must not happen: the keypad digits are
        // dead in the menu but answer a quiz, and the keypad Enter starts the runner from the menu
        // but does nothing on its win panel. The last rows walk round the back button, which takes
        // x 24 to 175 and y 652 to 693: clicks at x 23, x 176 and y 694 miss it and reach the mode
        // underneath.
        return std::vector<Case>{
            // menu
            {"menu 1 starts the runner", Mode::menu, none, press(SDLK_1), Reached::start_runner},
            {"menu 2 starts the oxygen mode", Mode::menu, none, press(SDLK_2), Reached::start_oxygen},
            {"menu 3 starts the alien mode", Mode::menu, none, press(SDLK_3), Reached::start_alien},
            {"menu 4 starts the meteor mode", Mode::menu, none, press(SDLK_4), Reached::start_meteor},
            {"menu keypad 1 does nothing", Mode::menu, none, press(SDLK_KP_1), Reached::nothing},
            {"menu keypad 4 does nothing", Mode::menu, none, press(SDLK_KP_4), Reached::nothing},
            {"menu 5 does nothing", Mode::menu, none, press(SDLK_5), Reached::nothing},
            {"menu Enter starts the runner", Mode::menu, none, press(SDLK_RETURN), Reached::start_runner},
            {"menu keypad Enter starts the runner", Mode::menu, none, press(SDLK_KP_ENTER), Reached::start_runner},
            {"menu Space hops", Mode::menu, none, press(SDLK_SPACE), Reached::hop},
            {"menu Up hops", Mode::menu, none, press(SDLK_UP), Reached::hop},
            {"menu W hops", Mode::menu, none, press(SDLK_w), Reached::hop},
            {"menu R does nothing", Mode::menu, none, press(SDLK_r), Reached::nothing},
            {"menu click on no card", Mode::menu, none, click(100, 100), Reached::nothing},
            {"menu click on the back button's place", Mode::menu, none, click(30, 660), Reached::nothing},
            // runner
            {"runner R in play restarts", Mode::runner, rs(RS::play), press(SDLK_r), Reached::start_runner},
            {"runner R in a quiz restarts", Mode::runner, quiz_waiting, press(SDLK_r), Reached::start_runner},
            {"runner R on the win panel restarts", Mode::runner, rs(RS::win), press(SDLK_r), Reached::start_runner},
            {"runner R in repair restarts", Mode::runner, rs(RS::repair), press(SDLK_r), Reached::start_runner},
            {"runner Space jumps", Mode::runner, rs(RS::play), press(SDLK_SPACE), Reached::jump},
            {"runner Up jumps", Mode::runner, rs(RS::play), press(SDLK_UP), Reached::jump},
            {"runner W jumps", Mode::runner, rs(RS::play), press(SDLK_w), Reached::jump},
            {"runner click in play jumps", Mode::runner, rs(RS::play), click(700, 300), Reached::jump},
            {"runner Enter in play does nothing", Mode::runner, rs(RS::play), press(SDLK_RETURN), Reached::nothing},
            {"runner Space on the win panel", Mode::runner, rs(RS::win), press(SDLK_SPACE), Reached::endless},
            {"runner Enter on the win panel", Mode::runner, rs(RS::win), press(SDLK_RETURN), Reached::endless},
            {"runner keypad Enter on the win panel", Mode::runner, rs(RS::win), press(SDLK_KP_ENTER),
             Reached::nothing},
            {"runner click on the win panel", Mode::runner, rs(RS::win), click(700, 300), Reached::endless},
            {"runner Space on the over panel", Mode::runner, rs(RS::over), press(SDLK_SPACE), Reached::start_runner},
            {"runner click on the over panel", Mode::runner, rs(RS::over), click(700, 300), Reached::start_runner},
            {"runner click in repair", Mode::runner, rs(RS::repair), click(700, 300), Reached::start_runner},
            {"runner Space in repair", Mode::runner, rs(RS::repair), press(SDLK_SPACE), Reached::nothing},
            {"runner 1 in a quiz", Mode::runner, quiz_waiting, press(SDLK_1), Reached::answer},
            {"runner keypad 2 in a quiz", Mode::runner, quiz_waiting, press(SDLK_KP_2), Reached::answer},
            {"runner click on option 1", Mode::runner, quiz_waiting, click(W / 2 - 380, 320), Reached::answer},
            {"runner click beside the options", Mode::runner, quiz_waiting, click(W / 2, 360), Reached::nothing},
            {"runner click on an option during feedback", Mode::runner, quiz_feedback, click(W / 2 - 300, 350),
             Reached::nothing},
            {"runner Space in a quiz", Mode::runner, quiz_waiting, press(SDLK_SPACE), Reached::nothing},
            {"runner 1 in play does nothing", Mode::runner, rs(RS::play), press(SDLK_1), Reached::nothing},
            // oxygen
            {"oxygen A jumps", Mode::oxygen, ox(PS::play), press(SDLK_a), Reached::choose_a},
            {"oxygen 1 jumps", Mode::oxygen, ox(PS::play), press(SDLK_1), Reached::choose_a},
            {"oxygen keypad 1 jumps", Mode::oxygen, ox(PS::play), press(SDLK_KP_1), Reached::choose_a},
            {"oxygen B detours", Mode::oxygen, ox(PS::play), press(SDLK_b), Reached::choose_b},
            {"oxygen keypad 2 detours", Mode::oxygen, ox(PS::play), press(SDLK_KP_2), Reached::choose_b},
            {"oxygen click on A", Mode::oxygen, ox(PS::play), click(W / 2 - 330, 90), Reached::choose_a},
            {"oxygen click on B", Mode::oxygen, ox(PS::play), click(W / 2 + 329, 159), Reached::choose_b},
            {"oxygen click between A and B", Mode::oxygen, ox(PS::play), click(W / 2, 120), Reached::nothing},
            {"oxygen R in play does nothing", Mode::oxygen, ox(PS::play), press(SDLK_r), Reached::nothing},
            {"oxygen R after a loss", Mode::oxygen, ox(PS::over), press(SDLK_r), Reached::start_oxygen},
            {"oxygen Space after a win", Mode::oxygen, ox(PS::win), press(SDLK_SPACE), Reached::start_oxygen},
            {"oxygen click after a win", Mode::oxygen, ox(PS::win), click(700, 300), Reached::start_oxygen},
            {"oxygen A after a loss", Mode::oxygen, ox(PS::over), press(SDLK_a), Reached::nothing},
            // alien
            {"alien 1 releases", Mode::alien, al(PS::play), press(SDLK_1), Reached::release},
            {"alien keypad 1 releases", Mode::alien, al(PS::play), press(SDLK_KP_1), Reached::release},
            {"alien 2 detains", Mode::alien, al(PS::play), press(SDLK_2), Reached::detain},
            {"alien keypad 2 detains", Mode::alien, al(PS::play), press(SDLK_KP_2), Reached::detain},
            {"alien click on release", Mode::alien, al(PS::play), click(W / 2 - 280, 410), Reached::release},
            {"alien click on detain", Mode::alien, al(PS::play), click(W / 2 + 279, 483), Reached::detain},
            {"alien click between the verdicts", Mode::alien, al(PS::play), click(W / 2, 440), Reached::nothing},
            {"alien 1 after a win does nothing", Mode::alien, al(PS::win), press(SDLK_1), Reached::nothing},
            {"alien R in play does nothing", Mode::alien, al(PS::play), press(SDLK_r), Reached::nothing},
            {"alien R after a win", Mode::alien, al(PS::win), press(SDLK_r), Reached::start_alien},
            {"alien Space after a loss", Mode::alien, al(PS::over), press(SDLK_SPACE), Reached::start_alien},
            {"alien click after a loss", Mode::alien, al(PS::over), click(700, 300), Reached::start_alien},
            {"alien Space in play does nothing", Mode::alien, al(PS::play), press(SDLK_SPACE), Reached::nothing},
            // meteor
            {"meteor 1 fires left", Mode::meteor, mt(PS::play), press(SDLK_1), Reached::fire_left},
            {"meteor keypad 2 fires right", Mode::meteor, mt(PS::play), press(SDLK_KP_2), Reached::fire_right},
            {"meteor click at 639 fires left", Mode::meteor, mt(PS::play), click(639, 300), Reached::fire_left},
            {"meteor click at 640 fires right", Mode::meteor, mt(PS::play), click(640, 300), Reached::fire_right},
            {"meteor R in play does nothing", Mode::meteor, mt(PS::play), press(SDLK_r), Reached::nothing},
            {"meteor Space in play does nothing", Mode::meteor, mt(PS::play), press(SDLK_SPACE), Reached::nothing},
            {"meteor Space on the win panel", Mode::meteor, mt(PS::win), press(SDLK_SPACE), Reached::endless},
            {"meteor Enter on the win panel", Mode::meteor, mt(PS::win), press(SDLK_RETURN), Reached::endless},
            {"meteor click on the win panel", Mode::meteor, mt(PS::win), click(700, 300), Reached::endless},
            {"meteor R on the win panel", Mode::meteor, mt(PS::win), press(SDLK_r), Reached::start_meteor},
            {"meteor Space on the over panel", Mode::meteor, mt(PS::over), press(SDLK_SPACE), Reached::start_meteor},
            {"meteor click on the over panel", Mode::meteor, mt(PS::over), click(700, 300), Reached::start_meteor},
            {"meteor 1 on the over panel", Mode::meteor, mt(PS::over), press(SDLK_1), Reached::nothing},
            // back button and Escape, in every mode
            {"runner Escape", Mode::runner, rs(RS::quiz), press(SDLK_ESCAPE), Reached::menu},
            {"oxygen Escape", Mode::oxygen, ox(PS::over), press(SDLK_ESCAPE), Reached::menu},
            {"alien back button top-left corner", Mode::alien, al(PS::play), click(24, 652), Reached::menu},
            {"runner back button instead of a jump", Mode::runner, rs(RS::play), click(175, 693), Reached::menu},
            {"meteor left of the back button", Mode::meteor, mt(PS::over), click(23, 652), Reached::start_meteor},
            {"meteor right of the back button", Mode::meteor, mt(PS::play), click(176, 652), Reached::fire_left},
            {"meteor below the back button", Mode::meteor, mt(PS::play), click(100, 694), Reached::fire_left},
        };
    }();
    return table;
}

}  // namespace

TEST(Dispatch, KeyAndClickMapInEveryModeAndState) {
    GameHarness h;
    Game& g = h.game();
    // One game serves the whole table, so each row leans on enter() and its own sub-state to clear
    // what the row before left behind.
    for (const Case& c : cases()) {
        enter(g, c.mode);
        c.state(g);
        if (c.input.kind == Input::key)
            h.key(c.input.k);
        else
            h.click(c.input.x, c.input.y);
        // Handles the queued events without running an update. A whole step would count the intro
        // card down from 120 to 119, and reached() would no longer see the start.
        h.events();
        // The row's own mode is passed as the one before the input, which is how Escape and the
        // back button are recognised.
        EXPECT_STREQ(name_of(reached(g, c.mode)), name_of(c.expect)) << c.what;
    }
}

TEST(Dispatch, EscapeLeavesFullscreenFirstThenTheModeThenTheProgram) {
    GameHarness h;
    Game& g = h.game();
    // Both keys go into one frame: 3 starts the alien mode and F11 then goes fullscreen, giving
    // Escape two layers to leave before the program itself.
    h.key(SDLK_3);
    h.key(SDLK_F11);
    ASSERT_FALSE(h.step_catching_exit());
    ASSERT_EQ(g.mode, Mode::alien);
    ASSERT_TRUE(g.fullscreen);

    h.key(SDLK_ESCAPE);
    EXPECT_FALSE(h.step_catching_exit());
    EXPECT_FALSE(g.fullscreen);
    EXPECT_EQ(g.mode, Mode::alien);

    h.key(SDLK_ESCAPE);
    EXPECT_FALSE(h.step_catching_exit());
    EXPECT_EQ(g.mode, Mode::menu);

    h.key(SDLK_ESCAPE);
    // With neither fullscreen nor a mode left, the third Escape ends the program, and it does so
    // with status 0.
    EXPECT_EQ(h.step_catching_exit(), 0);
}

TEST(Dispatch, EveryWayOutEndsWithStatusZero) {
    struct Way {
        const char* what;
        bool boot;
        std::function<void(GameHarness&)> push;
    };
    // Each way pushes its events into one frame. Where there are two, the first changes the
    // situation and the second must still end the program: key 2 enters a mode before the window
    // closes, and x skips the title into the iris before Escape.
    const Way ways[] = {
        {"window closed in the menu", false, [](GameHarness& h) { h.quit_request(); }},
        {"window closed in a mode", false, [](GameHarness& h) { h.key(SDLK_2); h.quit_request(); }},
        {"Escape in the windowed menu", false, [](GameHarness& h) { h.key(SDLK_ESCAPE); }},
        {"window closed during the title", true, [](GameHarness& h) { h.quit_request(); }},
        {"Escape in the window during the title", true, [](GameHarness& h) { h.key(SDLK_ESCAPE); }},
        {"Escape during the iris", true, [](GameHarness& h) { h.key(SDLK_x); h.key(SDLK_ESCAPE); }},
    };
    for (const Way& w : ways) {
        // The harness argument is true to begin in the menu and false to begin with the boot,
        // hence the negation. A new harness is made per way because the one before has already
        // ended its program.
        GameHarness h(!w.boot);
        w.push(h);
        EXPECT_EQ(h.step_catching_exit(), 0) << w.what;
    }
}

TEST(Dispatch, TwoKeysInOneFrameAreHandledInOrder) {
    GameHarness h;
    Game& g = h.game();
    h.key(SDLK_1);
    h.key(SDLK_ESCAPE);
    // The first key opens the runner and the second goes back to the menu, all before this frame's
    // update. In the reverse order Escape would have met the menu and ended the program.
    h.step();
    EXPECT_EQ(g.mode, Mode::menu);
    EXPECT_EQ(g.intro_t, 119);  // the card the first key started keeps counting over the menu

    h.key(SDLK_F11);
    h.key(SDLK_ESCAPE);  // leaves the fullscreen the key before it entered, instead of quitting
    EXPECT_FALSE(h.step_catching_exit());
    EXPECT_FALSE(g.fullscreen);
    EXPECT_EQ(g.mode, Mode::menu);
}

TEST(Dispatch, AutoRepeatedKeysAreIgnoredEverywhere) {
    {
        // The boot gets a harness and a scope of its own, so it is gone before the menu's harness
        // is made. Pressed afresh, Space would skip the title and Escape would end the program.
        GameHarness h(false);
        h.key(SDLK_SPACE, true);
        h.key(SDLK_ESCAPE, true);
        EXPECT_FALSE(h.step_catching_exit());
        EXPECT_EQ(h->boot_phase, BootPhase::title);
    }
    GameHarness h;
    Game& g = h.game();
    h.key(SDLK_2, true);
    h.key(SDLK_ESCAPE, true);
    h.key(SDLK_F11, true);
    EXPECT_FALSE(h.step_catching_exit());
    EXPECT_EQ(g.mode, Mode::menu);
    EXPECT_FALSE(g.fullscreen);
    // The same key without the repeat flag does start the mode, which shows that the flag was what
    // held the earlier events back.
    h.key(SDLK_2);
    h.step();
    EXPECT_EQ(g.mode, Mode::oxygen);
}

TEST(Dispatch, AModeStartedOnFrameNFirstUpdatesOnFrameNPlus120) {
    GameHarness h;
    Game& g = h.game();
    h.step(5);
    // The key is handled in the next frame, so that frame is n. The card is set to 120 there and
    // the same frame already takes it to 119; it reaches 0 at n + 119 and the mode moves from n +
    // 120. With n = 6, the obstacle stands still up to frame 125 and moves on 126.
    const int n = g.t + 1;
    h.key(SDLK_2);
    h.step();
    ASSERT_EQ(g.t, n);
    // The obstacle's place serves as the sign of an update: it stays equal while the card runs and
    // becomes smaller with the first one, as the obstacle travels left.
    const double start_x = g.ox_ob_x;
    while (g.t < n + 119) {
        h.step_logic();
        ASSERT_EQ(g.ox_ob_x, start_x) << "frame " << g.t;
    }
    h.step_logic();
    EXPECT_EQ(g.t, n + 120);
    EXPECT_LT(g.ox_ob_x, start_x);
}

TEST(Dispatch, AMenuCardClickStartsItsModeOnlyAfterTheCardsAreDrawn) {
    GameHarness h;
    Game& g = h.game();
    h.click(300, 386 + 10);  // where card 2 will stand
    // Events are handled before the frame is drawn, so this click finds no cards to hit. Drawing
    // then fills menu_btns, and the same click in the next frame works.
    h.step();
    EXPECT_EQ(g.mode, Mode::menu);
    ASSERT_EQ(g.menu_btns.size(), 4u);
    h.click(300, 386 + 10);
    h.step();
    // Cards count from 0, so card 2 is the third, the alien mode.
    EXPECT_EQ(g.mode, Mode::alien);
}

TEST(Dispatch, OnlyTheLeftButtonClicks) {
    GameHarness h;
    Game& g = h.game();
    // Draws the cards first. Without them a click with any button would miss, and the test would
    // pass without proving a thing about the buttons.
    h.step();
    h.click(300, 220, SDL_BUTTON_RIGHT);
    h.click(300, 220, SDL_BUTTON_MIDDLE);
    h.step();
    EXPECT_EQ(g.mode, Mode::menu);
}
