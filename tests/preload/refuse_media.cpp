// A library the start-up failure tests preload into the built game: the one call named in
// STARPORT_REFUSE fails, leaving no error message of its own (so an old one would show); every
// other call goes through to the real library.
#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

bool refused(const char* name) {
    const char* which = std::getenv("STARPORT_REFUSE");
    return which && std::strcmp(which, name) == 0;
}

template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
    return refused("SDL_Init") ? -1 : real<decltype(&SDL_Init)>("SDL_Init")(flags);
}

int TTF_Init() { return refused("TTF_Init") ? -1 : real<decltype(&TTF_Init)>("TTF_Init")(); }

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    if (refused("SDL_CreateWindow")) return nullptr;
    return real<decltype(&SDL_CreateWindow)>("SDL_CreateWindow")(title, x, y, w, h, flags);
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    if (refused("SDL_GetWindowSurface")) return nullptr;
    return real<decltype(&SDL_GetWindowSurface)>("SDL_GetWindowSurface")(window);
}

}  // extern "C"
