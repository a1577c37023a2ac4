#include "support/game_harness.hpp"

#include <cstdlib>

#include "kit/random.hpp"

GameHarness::GameHarness(bool skip_boot, uint64_t seed) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    saved_hook_ = exit_hook;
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
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    e.button.button = button;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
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
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return e.status;
    }
    return std::nullopt;
}
