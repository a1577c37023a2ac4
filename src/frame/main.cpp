#include <SDL.h>

#include <cstdio>

#include "frame/game.hpp"
#include "kit/text.hpp"

int main(int, char**) {
    try {
        Game game;
        game.run();
    } catch (const FontError& e) {
        // No font at all could be opened: say which package brings one instead of failing mid-frame.
        std::fprintf(stderr, "星港署: %s\n", e.what());
        SDL_Quit();
        return 1;
    }
}
