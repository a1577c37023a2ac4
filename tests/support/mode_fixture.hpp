// What every mode's tests share: the one real Game of the test program, a quiet start of the mode,
// keys and clicks handed to the frame's dispatch, shots of the mode's screen, and pixel checks over
// an area of a shot.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/game.hpp"
#include "kit/random.hpp"
#include "kit/surface.hpp"
#include "support/game_harness.hpp"
#include "support/png.hpp"

// The colour the screen tests paint under a mode's screen, so anything else is the mode's drawing.
constexpr Color BACKDROP{10, 14, 24};

// A frame-sized opaque canvas filled with c.
inline Surface canvas(Color c = BACKDROP) {
    Surface s(W, H, Surface::opaque);
    s.fill(c);
    return s;
}

// Whether pixel(x, y) holds at some point of area.
template <class Pixel>
bool any_pixel_in(Rect area, Pixel pixel) {
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            if (pixel(x, y)) return true;
    return false;
}

inline bool same_in(const Surface& a, const Surface& b, Rect area) {
    return !any_pixel_in(area, [&](int x, int y) { return a.get_at(x, y) != b.get_at(x, y); });
}

inline bool has_colour(const Surface& s, Rect area, Color c) {
    return any_pixel_in(area, [&](int x, int y) { return s.get_at(x, y) == c; });
}

inline bool only_colour(const Surface& s, Rect area, Color c) {
    return !any_pixel_in(area, [&](int x, int y) { return s.get_at(x, y) != c; });
}

// One key press or one left click: a row of an input table.
struct Input {
    const char* name;
    bool click;
    int x, y;  // where a click lands
    SDL_Keycode key;
};
inline Input key_input(const char* name, SDL_Keycode key) { return {name, false, 0, 0, key}; }
inline Input click_input(const char* name, int x, int y) { return {name, true, x, y, SDLK_UNKNOWN}; }

class ModeTest : public ::testing::Test {
protected:
    // Made once and kept to the end of the program, past the media layer's shutdown.
    static GameHarness& harness() {
        static GameHarness* h = new GameHarness;
        return *h;
    }
    static Game& g() { return harness().game(); }

    // The mode begun afresh from a seeded generator with its intro card over: no best scores, no
    // pending events, and nothing left of an earlier test's shake, flash, banner, clock or effects.
    static void start_quietly(void (Game::*start)(), uint64_t seed) {
        rng::seed(seed);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        g().boot_phase.reset();
        g().best = {};
        (g().*start)();
        g().intro_t = 0;
        g().shake = 0;
        g().flash = 0;
        g().msg_t = 0;
        g().t = 0;
        clear_effects();
    }

    static void clear_effects() {
        g().parts.items.clear();
        g().floats.items.clear();
        g().rings.items.clear();
    }

    // The mode's screen alone on a fresh canvas. The flame takes random numbers: the same seed
    // before every shot keeps shots comparable.
    static Surface seeded_shot(void (Game::*draw)(Surface&, int, int)) {
        Surface s = canvas();
        rng::seed(3);
        (g().*draw)(s, 0, 0);
        return s;
    }

    // The mode's screen over the sky with the effects in flight, saved in the gallery as `file`.
    static void save_gallery_shot(void (Game::*draw)(Surface&, int, int), const std::string& file) {
        Surface s(W, H, Surface::opaque);
        s.blit(g().sky, 0, 0);
        (g().*draw)(s, 0, 0);
        g().parts.draw(s);
        g().rings.draw(s);
        g().floats.draw(s);
        save_png(s, gallery_path(file));
    }

    // A key press handed straight to the frame's dispatch, as the event loop would.
    static void press(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        g().handle_event(e);
    }

    // The input handed to the frame's dispatch: a key press, or a click at its frame position.
    static void give(const Input& input) {
        if (input.click) {
            g().on_click(input.x, input.y);
        } else {
            press(input.key);
        }
    }
};
