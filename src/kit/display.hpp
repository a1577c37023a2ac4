// The window: a persistent 1280x720 canvas shown through a renderer whose logical size is the frame,
// so the plain window is 1:1 and fullscreen scales with letterboxing.
#pragma once

#include <string>

#include "kit/surface.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class Display {
public:
    Display(const std::string& caption, int w, int h);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Switches between the plain window and scaled fullscreen; false when the display refuses,
    // in which case the window stays as it was.
    bool set_fullscreen(bool on);
    // Uploads the canvas and shows it.
    void present(const Surface& canvas);
    // A window position (hover) in frame coordinates.
    Vec2 window_to_logical(int wx, int wy) const;
    // The mouse position in frame coordinates.
    Vec2 mouse_pos() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int w_, h_;
};
