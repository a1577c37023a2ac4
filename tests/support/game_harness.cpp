/*
 * Runs a real Game inside a test, feeding it through SDL's event queue and reading the picture
 * back from its surfaces. Key, click and quit calls only queue events; nothing reacts until a step
 * method runs handle_events. Frame positions pass through shown_at, so clicks and hovers land
 * where the window really shows that point. The exit hook and the event queue are shared by the
 * whole process: the constructor replaces the hook and empties the queue, and the destructor
 * undoes this, so harnesses must be destroyed in reverse order of creation.
 */
#include "support/game_harness.hpp"

#include <cstdlib>

#include "kit/cache.hpp"
#include "kit/random.hpp"

bool shows_text(const Surface& surf, std::string_view text, int size, Color c, int x, int y) {
    const Surface img = font(size).render(text, c);
    int solid = 0;
    for (int ty = 0; ty < img.get_height(); ++ty)
        for (int tx = 0; tx < img.get_width(); ++tx) {
            // Smoothed glyph edges are blended with the background, so only solid pixels have a
            // predictable colour.
            if (img.get_at(tx, ty).a != 255) continue;
            const int sx = x + tx, sy = y + ty;
            // Parts outside the surface are skipped, so a text wider than the frame is judged by
            // what is visible; one wholly outside yields false.
            if (sx < 0 || sy < 0 || sx >= surf.get_width() || sy >= surf.get_height()) continue;
            if (surf.get_at(sx, sy).with_alpha(255) != c.with_alpha(255)) return false;
            ++solid;
        }
    return solid > 0;
}

int centred_x(std::string_view text, int size) { return W / 2 - font(size).render(text, C_TEXT).get_width() / 2; }

SDL_Window* game_window() {
    SDL_Window* window = nullptr;
    // SDL hands out window ids in rising order, so the last match is the newest window. The result
    // is null if no id below 4096 is in use.
    for (Uint32 id = 1; id < 4096; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) window = w;
    return window;
}

WindowPoint shown_at(int x, int y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(game_window(), &ww, &wh);
    const Rect box = letterbox(W, H, ww, wh);
    // Aims at the middle of the frame pixel. In a box twice the frame's width, x = 10 gives 10.5 *
    // 2 = 21 past the bar, inside the pixel pair 20 and 21.
    return {box.x + static_cast<int>((x + 0.5) * box.w / W), box.y + static_cast<int>((y + 0.5) * box.h / H)};
}

GameHarness::GameHarness(bool skip_boot, uint64_t seed) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    saved_hook_ = exit_hook;
    // Installed before the Game is built, so an exit during start-up throws as well.
    exit_hook = [](int status) { throw GameExit{status}; };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    rng::seed(seed);
    game_ = std::make_unique<Game>();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // window events of the start-up
    if (skip_boot) {
        game_->boot_phase.reset();
        game_->boot_t = 0;
    }
}

GameHarness::~GameHarness() {
    // The game goes first, while the throwing hook is still in place; the flush then removes
    // events its shutdown left behind.
    game_.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    exit_hook = saved_hook_;
}

void GameHarness::key(SDL_Keycode k, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    // SDL copies the event, so the local may go out of scope. Pushing does not change
    // SDL_GetKeyboardState, so the key is not seen as held there.
    SDL_PushEvent(&e);
}

void GameHarness::key_up(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    SDL_PushEvent(&e);
}

void GameHarness::click(int x, int y, Uint8 button) {
    const WindowPoint at = shown_at(x, y);
    click_window(at.x, at.y, button);
}

void GameHarness::click_window(int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    e.button.button = button;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void GameHarness::hover(int x, int y) {
    const WindowPoint at = shown_at(x, y);
    SDL_WarpMouseInWindow(game_window(), at.x, at.y);
    // Drops the motion event of the warp together with anything queued earlier, so call hover
    // before key or click.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void GameHarness::quit_request() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

void GameHarness::step(int n) {
    for (int i = 0; i < n; ++i) {
        game_->handle_events();
        game_->update();
        game_->draw();
    }
}

void GameHarness::step_logic(int n) {
    for (int i = 0; i < n; ++i) {
        game_->handle_events();
        game_->update();
    }
}

std::optional<int> GameHarness::step_catching_exit() {
    try {
        step();
    } catch (const GameExit& e) {
        // The throw cuts the frame short, so leftover events are dropped before they can reach a
        // later one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return e.status;
    }
    return std::nullopt;
}
