// Construction of the one Game, the four small state changes the modes call, and the way out.
#include "frame/game.hpp"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "frame/music.hpp"
#include "kit/cache.hpp"
#include "kit/panels.hpp"

void shut_media_down() {
    stop_bgm();
    font_cache_clear();  // fonts hold SDL_ttf state, so they go before TTF_Quit
    TTF_Quit();
    SDL_Quit();
}

std::function<void(int status)> exit_hook = [](int status) {
    shut_media_down();
    std::fflush(nullptr);
    std::_Exit(status);
};

void quit_game() {
    exit_hook(0);
    std::_Exit(0);  // a hook that returns still ends the process
}

// What the game cannot start without throws (MediaError, FontError); main says what and ends.
Game::Game() {
    SDL_ClearError();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw MediaError(std::string("SDL could not start: ") + SDL_GetError());
    require_a_display();
    // Sound is optional: a machine without an audio device still gets the game, silent.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_ClearError();
    if (TTF_Init() != 0) throw MediaError(std::string("SDL_ttf could not start: ") + TTF_GetError());
    ensure_a_font_loads();
    start_bgm();
    display = std::make_unique<Display>("星港署 · 漫行号 (medialib 四模式)", W, H);
    screen = Surface(W, H, Surface::opaque);
    fullscreen = false;
    sky = vgradient(W, GY, C_SKY_TOP, C_SKY_HOR);
    glow_cyan = radial_glow(90, Color{103, 232, 249}, 1.6);
    vignette = make_vignette();
    best = BestScores{};
    menu_btns.clear();
    menu_btn_rect = Rect{24, H - 68, 152, 42};
    mode = Mode::menu;
    boot_phase = BootPhase::title;
    boot_t = 0;
    boot_bg = make_boot_bg();
    reset_all();
}

Game::~Game() {
    display.reset();
    stop_bgm();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void Game::reset_all() {
    t = 0;
    menu_scroll = 0.0;
    intro_t = 0;
    intro_total = 120;
    intro_title.clear();
    intro_sub.clear();
    intro_color = C_GOLD;
    egg_serpent.reset();
    egg_car.reset();
    egg_cool = 0;
    serpent_icon.reset();
    shake = 0;
    flash = 0;
    msg.clear();
    msg_t = 0;
    runner_reset();
    oxygen_reset();
    alien_reset();
    meteor_reset();
}

void Game::to_menu() {
    mode = Mode::menu;
    egg_car.reset();
    egg_serpent.reset();
    parts.items.clear();
    floats.items.clear();
    rings.items.clear();
}

void Game::set_intro(std::string_view title, std::string_view sub, Color color) {
    intro_t = 120;
    intro_total = 120;
    intro_title = title;
    intro_sub = sub;
    intro_color = color;
}

void Game::bump(std::string_view text, Color color, int frames) {
    msg = text;
    msg_t = frames;
    msg_color = color;
}

Vec2 Game::mouse_pos() const { return display->mouse_pos(); }
