#include <cstdio>
#include <stdexcept>

#include "frame/game.hpp"

int main(int, char**) {
    try {
        Game game;
        game.run();
    } catch (const std::runtime_error& e) {
        // The game cannot run here (no SDL, no SDL_ttf, no font with Chinese, no window): one
        // line that says which, instead of failing mid-frame.
        std::fprintf(stderr, "星港署: %s\n", e.what());
        shut_media_down();
        return 1;
    }
}
