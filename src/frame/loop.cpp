// The main loop, the per-frame update and the input dispatch: every transition of `mode`.
#include <SDL.h>

#include "frame/frame_clock.hpp"
#include "frame/game.hpp"
#include "frame/music.hpp"

namespace {

bool is_any(SDL_Keycode k, std::initializer_list<SDL_Keycode> keys) {
    for (SDL_Keycode x : keys)
        if (k == x) return true;
    return false;
}

// The first rectangle of the list that contains the point, by list order.
std::optional<int> hit(const std::vector<Rect>& rects, int x, int y) {
    // The index returned carries the meaning of the click, so the order in which the buttons are
    // stored matters. An empty list hits nothing.
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].collidepoint(x, y)) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

void Game::run() {
    FrameClock clock(FPS);
    for (;;) {
        // Events come first, so a key press shows in the same frame. Each pass makes exactly one
        // update, which is why the game's timers count frames. The loop has no exit of its own;
        // the program leaves through quit_game.
        handle_events();
        update();
        draw();
        clock.tick();
    }
}

void Game::update() {
    t += 1;
    if (boot_phase) {
        update_boot();
        // The title and story hold back everything below, while the iris lets the menu run under
        // the fade. An empty boot_phase also differs from iris, so the frame that ends the boot
        // stops here too and the next one runs in full.
        if (boot_phase != BootPhase::iris) return;
    }
    // A lambda, so that speed is read when the stars move, after update_runner may have changed
    // it.
    auto star_speed = [this] { return mode == Mode::runner ? speed : 6.0; };
    // While the intro card counts down, the mode, its message, shake and flash stand still; only
    // the stars and effects move on.
    if (intro_t > 0) {
        intro_t -= 1;
        stars.update(star_speed());
        parts.update();
        floats.update();
        rings.update();
        return;
    }
    if (mode == Mode::menu) {
        menu_scroll += 2.0;
        update_menu();
    }
    // The counters drop before the mode runs, so a value the mode sets in this update keeps its
    // full length until the next.
    if (msg_t > 0) msg_t -= 1;
    if (shake > 0) shake -= 1;
    if (flash > 0) flash -= 1;
    switch (mode) {
        case Mode::runner: update_runner(); break;
        case Mode::oxygen: update_oxygen(); break;
        case Mode::alien: update_alien(); break;
        case Mode::meteor: update_meteor(); break;
        case Mode::menu: break;
    }
    stars.update(star_speed());
    parts.update();
    floats.update();
    rings.update();
}

void Game::handle_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
}

void Game::handle_event(const SDL_Event& e) {
    // Holding a key is one press, the boot story included.
    if (e.type == SDL_KEYDOWN && e.key.repeat) return;
    // The boot story sees each event first, and what it uses goes no further.
    if (boot_phase && boot_event(e)) return;
    if (e.type == SDL_QUIT) quit_game();
    if (e.type == SDL_KEYDOWN) handle_key(e.key.keysym.sym);
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const Vec2 at = display->window_to_frame(e.button.x, e.button.y);  // a click on a bar hits nothing
        // SDL reports clicks in window coordinates, while the button rectangles are in frame
        // coordinates, hence the conversion before the hit tests.
        on_click(static_cast<int>(at.x), static_cast<int>(at.y));
    }
}

void Game::handle_key(SDL_Keycode k) {
    if (k == SDLK_m) {
        toggle_bgm();
        return;
    }
    if (k == SDLK_F11) {
        toggle_fullscreen();
        return;
    }
    // Escape goes back one step per press: out of full screen, then from a mode to the menu, then
    // out of the program.
    if (k == SDLK_ESCAPE) {
        if (fullscreen)
            toggle_fullscreen();
        else if (mode != Mode::menu)
            to_menu();
        else
            quit_game();
        return;
    }
    const bool one = is_any(k, {SDLK_1, SDLK_KP_1});
    const bool two = is_any(k, {SDLK_2, SDLK_KP_2});
    switch (mode) {
        case Mode::menu:
            // The codes of the digit keys follow one another, so the subtraction turns 1 to 4 into
            // the indices 0 to 3 that start_mode takes.
            if (k >= SDLK_1 && k <= SDLK_4)
                start_mode(static_cast<int>(k - SDLK_1));
            else if (is_any(k, {SDLK_SPACE, SDLK_UP, SDLK_w}))
                menu_jump();
            else if (is_any(k, {SDLK_RETURN, SDLK_KP_ENTER}))
                start_mode(0);
            break;
        case Mode::runner:
            // R is tested before any state, so it restarts the run even in the middle of play; the
            // other keys act only in their own state.
            if (k == SDLK_r)
                start_runner();
            else if (rstate == RunnerState::play && is_any(k, {SDLK_SPACE, SDLK_UP, SDLK_w}))
                runner_jump();
            else if (rstate == RunnerState::win && is_any(k, {SDLK_SPACE, SDLK_RETURN}))
                runner_go_endless();
            else if (rstate == RunnerState::over && k == SDLK_SPACE)
                start_runner();
            else if (rstate == RunnerState::quiz && one)
                runner_answer(1);
            else if (rstate == RunnerState::quiz && two)
                runner_answer(2);
            break;
        case Mode::oxygen:
            // Here R and Space count only once the round is over; during play they do nothing.
            if (oxstate == PlayState::play && (one || k == SDLK_a))
                ox_choose('A');
            else if (oxstate == PlayState::play && (two || k == SDLK_b))
                ox_choose('B');
            else if (oxstate != PlayState::play && is_any(k, {SDLK_r, SDLK_SPACE}))
                start_oxygen();
            break;
        case Mode::alien:
            if (al_state == PlayState::play && one)
                al_choose(1);
            else if (al_state == PlayState::play && two)
                al_choose(2);
            else if (al_state != PlayState::play && is_any(k, {SDLK_r, SDLK_SPACE}))
                start_alien();
            break;
        case Mode::meteor:
            // The win test must stay ahead of the general one: Space after a win goes on to the
            // endless game, while R restarts. After a loss both restart.
            if (mt_state == PlayState::play && one)
                mt_fire(1);
            else if (mt_state == PlayState::play && two)
                mt_fire(2);
            else if (mt_state == PlayState::win && is_any(k, {SDLK_SPACE, SDLK_RETURN}))
                meteor_go_endless();
            else if (mt_state != PlayState::play && is_any(k, {SDLK_r, SDLK_SPACE}))
                start_meteor();
            break;
    }
}

void Game::on_click(int x, int y) {
    // Tested before the modes, because a click anywhere else can already mean a jump, a shot or a
    // restart.
    if (mode != Mode::menu && menu_btn_rect.collidepoint(x, y)) {
        to_menu();
        return;
    }
    switch (mode) {
        case Mode::menu:
            if (auto i = hit(menu_btns, x, y)) start_mode(*i);
            break;
        case Mode::runner:
            if (rstate == RunnerState::play) {
                runner_jump();
            } else if (rstate == RunnerState::quiz) {
                // Clicks on the answers count only while q_fb is 0. The list starts at 0 and
                // runner_answer at 1, hence the added 1.
                if (q_fb == 0)
                    if (auto i = hit(btns, x, y)) runner_answer(*i + 1);
            } else if (rstate == RunnerState::win) {
                runner_go_endless();
            } else {
                start_runner();  // over, repair
            }
            break;
        case Mode::oxygen:
            // Once the round is over a click anywhere starts a new one; during play it has to land
            // on a button.
            if (oxstate != PlayState::play)
                start_oxygen();
            else if (auto i = hit(ox_btns, x, y))
                ox_choose(*i == 0 ? 'A' : 'B');
            break;
        case Mode::alien:
            if (al_state != PlayState::play)
                start_alien();
            else if (auto i = hit(al_btns, x, y))
                al_choose(*i + 1);
            break;
        case Mode::meteor:
            // The whole frame is the trigger, split at the middle: x 639 fires left, x 640 fires
            // right.
            if (mt_state == PlayState::play)
                mt_fire(x < W / 2 ? 1 : 2);
            else if (mt_state == PlayState::win)
                meteor_go_endless();
            else
                start_meteor();
            break;
    }
}

void Game::start_mode(int idx) {
    // The menu's hop and serpent end here, as in to_menu, so neither is carried into a mode.
    egg_car.reset();
    egg_serpent.reset();
    switch (idx) {
        case 0: start_runner(); break;
        case 1: start_oxygen(); break;
        case 2: start_alien(); break;
        case 3: start_meteor(); break;
        default: break;  // only four cards and keys 1 to 4 exist
    }
}
