// Every test program gets SDL video/events and SDL_ttf for its whole run; the game's fonts close before it ends. Both are reference
// counted, so tests that build a real Game and init/quit again stay balanced.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "kit/cache.hpp"

namespace {

class MediaEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // ctest sets the dummy drivers; a test program started by hand gets them too (an existing
        // setting wins), so it never opens a real display or sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
        if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    }
    void TearDown() override {
        font_cache_clear();  // fonts must close while SDL_ttf still runs
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new MediaEnvironment);
    return true;
}();

}  // namespace
