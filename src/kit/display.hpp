// The window and the way each frame reaches it.
//
// The frame is a persistent canvas (1280x720 in the game). It is shown as large as the window
// allows with its aspect kept, centred, with black bars beside or above it (letterboxing), always
// through the window's surface:
//   - where the video driver draws that surface itself (x11: a shared-memory image; windows), SDL
//     is kept from putting a texture behind it: on a machine without a GPU that texture is drawn
//     by a software GL rasteriser, at many times the cost;
//   - on every other driver (wayland, KMSDRM, cocoa) the surface is SDL's own, which SDL shows
//     through a texture of its renderer.
// Where the surface has the frame's size and keeps pixels as the canvas does, the canvas moves into
// it and later frames are drawn right where they are shown, with no copy; else the frame is copied,
// or scaled by LinearScaler on the CPU. In fullscreen on the first kind of driver, a renderer scales
// instead where the machine has real graphics hardware (never a software GL rasteriser: llvmpipe and
// its kin cost many times what the CPU scaler does). The path is picked when the window opens and at
// every fullscreen switch; the window's size is read at every present, so a window the window
// manager gives another size shows the whole frame at once. Window positions (clicks, the mouse) map
// to frame positions by the same geometry in every path.
#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/scale.hpp"
#include "kit/surface.hpp"

// The media layer refused something the game cannot run without (SDL, SDL_ttf, the window);
// the message names what.
struct MediaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stops the start-up (MediaError) when SDL found no display and fell back on a driver that shows
// nothing (offscreen, say) that SDL_VIDEODRIVER did not ask for: the game would run on unseen.
void require_a_display();

// Whether a game on `driver` would be seen by nobody, SDL_VIDEODRIVER being `requested` (a list of
// driver names with commas, or null): a driver that shows nothing and was not asked for by name.
bool runs_unseen(std::string_view driver, const char* requested);

// How frames reach the windows of a video driver.
enum class PresentPath {
    own_surface,  // the driver draws the window's surface itself; SDL puts no texture behind it
    sdl_surface,  // SDL's window surface, shown by SDL's own means (a texture of its renderer)
};
PresentPath present_path_for(std::string_view driver);

// Where a frame of frame_w x frame_h lies in a window of window_w x window_h: as large as fits
// with its aspect kept, centred.
Rect letterbox(int frame_w, int frame_h, int window_w, int window_h);

// Whether a renderer scales on real graphics hardware: not SDL's software renderer, nor GL drawn
// by a software rasteriser (`gl_renderer` is the GL_RENDERER string, empty where it is not GL).
bool is_hardware_renderer(const SDL_RendererInfo& info, const std::string& gl_renderer);

// Paints frames into a window's surface as the window shows them: letterboxed with black bars,
// copied where the frame fits 1:1, else scaled linearly; converted where the surface keeps its
// pixels in another format than the canvas (ARGB8888).
class FramePainter {
public:
    void paint(const Surface& canvas, int frame_w, int frame_h, SDL_Surface* target);

private:
    LinearScaler scaler_;
    std::vector<uint32_t> converted_;  // the frame on its way to a surface of another format
};

class Display {
public:
    // Throws MediaError when the window or its surface cannot be made. SDL's video must be running.
    Display(const std::string& caption, int w, int h);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Switches between the plain window and fullscreen on the desktop; false when the display
    // refuses, in which case the window stays as it was.
    bool set_fullscreen(bool on);
    // Shows the canvas. In the plain window its pixels may move into the window's surface (see
    // above); the display gives them back to it before that surface goes away. Throws MediaError
    // when the window has no surface to show it on.
    void present(Surface& canvas);
    // A window position in whole frame pixels; a point on a bar lies outside the frame.
    Vec2 window_to_frame(int wx, int wy) const;
    // The mouse position in frame pixels.
    Vec2 mouse_pos() const;

private:
    void choose_path();
    void open_renderer();
    void close_renderer();
    void present_on_surface(Surface& canvas);
    void present_with_renderer(const Surface& canvas);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    PresentPath path_;
    bool fullscreen_ = false;
    int w_, h_;
    FramePainter painter_;
    PixelLoan canvas_in_window_;  // the window's surface lent to the canvas, while it is
};
