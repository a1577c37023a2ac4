#include "kit/display.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The error SDL set for the call just made: callers clear it first, so an old one never shows.
[[noreturn]] void fail(const std::string& what) {
    const char* why = SDL_GetError();
    throw MediaError(what + ": " + (*why ? why : "SDL gave no reason"));
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Whether a comma-separated list of names holds `name`, in any case (as SDL reads SDL_VIDEODRIVER).
bool list_names(std::string_view list, std::string_view name) {
    const std::string wanted = lower(std::string(name));
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (lower(std::string(list.substr(start, comma - start))) == wanted) return true;
        start = comma + 1;
    }
    return false;
}

std::string_view current_video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

// What a display variable tells a player who has no display: unset, or naming a server nobody runs.
std::string display_variable(const char* name, const char* server) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::string(name) + " is not set";
    return std::string("no ") + server + " answers at " + name + "=" + value;
}

// The GL_RENDERER string of the current context, for a renderer drawing through GL.
std::string gl_renderer_of(const SDL_RendererInfo& info) {
    if (!starts_with(info.name, "opengl") || !SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Asked once, on a hidden window of its own: a renderer on the game's window would make SDL
// rebuild that window for OpenGL only to find that it draws in software.
bool machine_has_hardware_renderer() {
    static const bool has = [] {
        SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        if (!probe) return false;
        bool hardware = false;
        if (SDL_Renderer* r = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r, &info);
            hardware = is_hardware_renderer(info, gl_renderer_of(info));
            SDL_DestroyRenderer(r);
        }
        SDL_DestroyWindow(probe);
        return hardware;
    }();
    return has;
}

// Window surfaces that keep the canvas's bytes: ARGB8888, or XRGB8888 (X11's usual) whose unused
// byte takes the canvas's opaque alpha harmlessly.
bool takes_canvas_bytes(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
}

// Whether a canvas showing a frame of frame_w x frame_h can draw in the window's surface itself:
// all three of one size, the surface keeping the canvas's bytes and row length, open to writes
// at any time.
bool canvas_can_draw_in(const SDL_Surface* s, const Surface& canvas, int frame_w, int frame_h) {
    return canvas.get_width() == frame_w && canvas.get_height() == frame_h && s->w == frame_w && s->h == frame_h &&
           takes_canvas_bytes(s) && s->pitch == s->w * int(sizeof(uint32_t)) && !SDL_MUSTLOCK(s);
}

void paint_bars(SDL_Surface* target, const Rect& frame) {
    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    const SDL_Rect bars[] = {
        {0, 0, target->w, frame.y},
        {0, frame.bottom(), target->w, target->h - frame.bottom()},
        {0, frame.y, frame.x, frame.h},
        {frame.right(), frame.y, target->w - frame.right(), frame.h},
    };
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(target, &bar, black);
}

// The canvas into w x h pixels whose rows lie pitch pixels apart: copied when the sizes agree.
void draw_frame(const Surface& canvas, LinearScaler& scaler, uint32_t* out, int w, int h, int pitch) {
    if (canvas.get_width() != w || canvas.get_height() != h) {
        scaler.scale(canvas, out, w, h, pitch);
        return;
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(out + std::size_t(y) * pitch, canvas.pixels() + std::size_t(y) * w, std::size_t(w) * 4);
}

}  // namespace

bool runs_unseen(std::string_view driver, const char* requested) {
    const bool shows_nothing = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    return shows_nothing && !list_names(requested ? requested : "", driver);
}

void require_a_display() {
    if (!runs_unseen(current_video_driver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) return;
    throw MediaError("there is no display to open the window on: " + display_variable("DISPLAY", "X server") +
                     ", " + display_variable("WAYLAND_DISPLAY", "Wayland compositor"));
}

PresentPath present_path_for(std::string_view driver) {
    return driver == "x11" || driver == "windows" ? PresentPath::own_surface : PresentPath::sdl_surface;
}

Rect letterbox(int frame_w, int frame_h, int window_w, int window_h) {
    if (frame_w <= 0 || frame_h <= 0 || window_w <= 0 || window_h <= 0) return {};
    const int64_t fw = frame_w, fh = frame_h, ww = window_w, wh = window_h;
    int w = window_w, h = window_h;
    if (ww * fh <= wh * fw)
        h = int((2 * fh * ww + fw) / (2 * fw));  // the width fills, rounded height
    else
        w = int((2 * fw * wh + fh) / (2 * fh));
    return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

bool is_hardware_renderer(const SDL_RendererInfo& info, const std::string& gl_renderer) {
    if ((info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
    if (!starts_with(info.name, "opengl")) return true;  // Direct3D, Metal: the system's own drivers
    const std::string name = lower(gl_renderer);
    if (name.empty()) return false;  // GL of unknown make: not worth the risk
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "gdi generic"})
        if (name.find(rasteriser) != std::string::npos) return false;
    return true;
}

void FramePainter::paint(const Surface& canvas, int frame_w, int frame_h, SDL_Surface* target) {
    const Rect frame = letterbox(frame_w, frame_h, target->w, target->h);
    paint_bars(target, frame);
    if (frame.w <= 0 || frame.h <= 0 || canvas.get_width() <= 0 || canvas.get_height() <= 0) return;
    auto* at = static_cast<uint8_t*>(target->pixels) + std::ptrdiff_t(frame.y) * target->pitch +
               std::ptrdiff_t(frame.x) * target->format->BytesPerPixel;
    if (takes_canvas_bytes(target)) {
        draw_frame(canvas, scaler_, reinterpret_cast<uint32_t*>(at), frame.w, frame.h, target->pitch / 4);
        return;
    }
    converted_.resize(std::size_t(frame.w) * frame.h);
    draw_frame(canvas, scaler_, converted_.data(), frame.w, frame.h, frame.w);
    SDL_ConvertPixels(frame.w, frame.h, SDL_PIXELFORMAT_ARGB8888, converted_.data(), frame.w * 4,
                      target->format->format, at, target->pitch);
}

Display::Display(const std::string& caption, int w, int h)
    : path_(present_path_for(current_video_driver())), w_(w), h_(h) {
    // SDL reads this once, at the first window surface it makes. Left unset, SDL makes the surface a
    // texture of its own renderer, as it must where the driver draws no surface itself.
    if (path_ == PresentPath::own_surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_ClearError();
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (!window_) fail("the window could not be opened");
    SDL_ClearError();
    if (!SDL_GetWindowSurface(window_)) {
        SDL_DestroyWindow(window_);
        fail("the window's surface could not be made");
    }
}

Display::~Display() {
    canvas_in_window_.recall();
    close_renderer();
    SDL_DestroyWindow(window_);
}

bool Display::set_fullscreen(bool on) {
    canvas_in_window_.recall();  // a renderer may rebuild the window, and its surface with it
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    fullscreen_ = on;
    choose_path();
    return true;
}

// SDL's own surface is shown by SDL's renderer already, on the graphics hardware where there is some.
void Display::choose_path() {
    if (path_ == PresentPath::own_surface && fullscreen_ && machine_has_hardware_renderer())
        open_renderer();
    else
        close_renderer();
}

// Any failure here leaves the window's surface to do the work.
void Display::open_renderer() {
    if (renderer_) return;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) return;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w_, h_);
    if (!texture_) {
        close_renderer();
        return;
    }
    // The canvas is opaque: copying it must not blend (textures with alpha default to blending).
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

void Display::close_renderer() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
}

void Display::present(Surface& canvas) {
    if (renderer_)
        present_with_renderer(canvas);
    else
        present_on_surface(canvas);
}

// A frame drawn in the window's surface is shown as it is. SDL refuses to show a surface that went
// stale (the window changed size) and frees it at the next SDL_GetWindowSurface, so the canvas
// takes its pixels back first; that call then makes the surface for the window's new size.
void Display::present_on_surface(Surface& canvas) {
    if (canvas_in_window_.drawn_in_by(canvas) && SDL_UpdateWindowSurface(window_) == 0) return;
    canvas_in_window_.recall();
    SDL_ClearError();
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) fail("the window's surface could not be made");
    if (canvas_can_draw_in(target, canvas, w_, h_))
        canvas_in_window_ = canvas.draw_in(static_cast<uint32_t*>(target->pixels));
    else
        painter_.paint(canvas, w_, h_, target);
    SDL_UpdateWindowSurface(window_);
}

void Display::present_with_renderer(const Surface& canvas) {
    // A canvas of another size fills the top left of the frame.
    const SDL_Rect area{0, 0, std::min(w_, canvas.get_width()), std::min(h_, canvas.get_height())};
    if (area.w > 0 && area.h > 0)
        SDL_UpdateTexture(texture_, &area, canvas.pixels(), canvas.get_width() * int(sizeof(uint32_t)));
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const Rect frame = letterbox(w_, h_, out_w, out_h);
    const SDL_Rect onto{frame.x, frame.y, frame.w, frame.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &onto);
    SDL_RenderPresent(renderer_);
}

// The frame pixel whose area holds the centre of window pixel (wx, wy).
Vec2 Display::window_to_frame(int wx, int wy) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Rect frame = letterbox(w_, h_, ww, wh);
    if (frame.w <= 0 || frame.h <= 0) return {-1, -1};
    return {std::floor((wx - frame.x + 0.5) * w_ / frame.w), std::floor((wy - frame.y + 0.5) * h_ / frame.h)};
}

Vec2 Display::mouse_pos() const {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return window_to_frame(x, y);
}
