// The window: the canvas goes to a streaming texture, the renderer scales it to the window.
#include "kit/display.hpp"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

Display::Display(const std::string& caption, int w, int h) : w_(w), h_(h) {
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (!window_) fail("SDL_CreateWindow");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        fail("SDL_CreateRenderer");
    }
    SDL_RenderSetLogicalSize(renderer_, w, h);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        fail("SDL_CreateTexture");
    }
    // The canvas is opaque: copying it must not blend (textures with alpha default to blending).
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

Display::~Display() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool Display::set_fullscreen(bool on) {
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void Display::present(const Surface& canvas) {
    // A canvas of another size fills the top left of the frame.
    SDL_Rect area{0, 0, std::min(w_, canvas.get_width()), std::min(h_, canvas.get_height())};
    if (area.w > 0 && area.h > 0)
        SDL_UpdateTexture(texture_, &area, canvas.pixels(), canvas.get_width() * int(sizeof(uint32_t)));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

Vec2 Display::window_to_logical(int wx, int wy) const {
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    return {double(lx), double(ly)};
}

Vec2 Display::mouse_pos() const {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return window_to_logical(x, y);
}
