// Builds the real Game under the dummy drivers and drives it with real SDL events.
// Every way out of the game throws GameExit{status} here instead of ending the test program.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>

#include "frame/game.hpp"

struct GameExit {
    int status;
};

// Whether `surf` shows `text` in font(size) and colour c with its top-left at (x, y): every fully
// opaque pixel of the rendered text has exactly that colour there (at least one such pixel exists).
bool shows_text(const Surface& surf, std::string_view text, int size, Color c, int x, int y);
// The left edge of a text centred on the frame: W // 2 - width // 2.
int centred_x(std::string_view text, int size);

// The game's window: the newest one.
SDL_Window* game_window();
struct WindowPoint {
    int x, y;
};
// The window pixel that shows frame point (x, y): itself in the plain window; scaled, past the
// bars, in fullscreen (the dummy desktop is 1024x768).
WindowPoint shown_at(int x, int y);

class GameHarness {
public:
    // skip_boot: start on the live menu (boot_phase none), as after the boot story.
    explicit GameHarness(bool skip_boot = true, uint64_t seed = 1);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Game& game() { return *game_; }
    Game* operator->() { return game_.get(); }

    // Queue events for the next frame.
    void key(SDL_Keycode k, bool repeat = false);
    void key_up(SDL_Keycode k);
    // A click on frame point (x, y), where the window shows it.
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    // A click on window pixel (x, y).
    void click_window(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    void quit_request();
    // Moves the mouse onto frame point (x, y) (the hover looks read it while drawing).
    void hover(int x, int y);

    // Only the pending events, through the real dispatch.
    void events() { game_->handle_events(); }
    // n whole frames: handle_events, update, draw (no clock wait).
    void step(int n = 1);
    // Only the events and the update, for long timelines where the picture does not matter.
    void step_logic(int n = 1);
    // One frame; the exit status when the game tried to end the process in it.
    std::optional<int> step_catching_exit();

    Color pixel(int x, int y) const { return game_->screen.get_at(x, y); }

private:
    std::function<void(int)> saved_hook_;
    std::unique_ptr<Game> game_;
};
