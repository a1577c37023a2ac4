// The window under the dummy driver, which has a window surface too: what reaches it in the
// plain window, in fullscreen (the dummy desktop is 1024x768, so the frame is letterboxed) and in
// a window of another size, and how window positions map back to the frame in each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "kit/display.hpp"

namespace {

constexpr int FW = 1280, FH = 720;

TEST(Letterbox, KeepsTheAspectAndCentres) {
    struct Case {
        int window_w, window_h;
        Rect frame;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},    // the plain window
        {1920, 1080, {0, 0, 1920, 1080}},  // a 16:9 desktop: no bars
        {1024, 768, {0, 96, 1024, 576}},   // 4:3: bars above and below
        {1920, 1200, {0, 60, 1920, 1080}},
        {2560, 1080, {320, 0, 1920, 1080}},  // wider: bars left and right
        {1000, 1000, {0, 218, 1000, 563}},   // 562.5 rounds up
        {0, 720, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rect r = letterbox(FW, FH, c.window_w, c.window_h);
        EXPECT_TRUE(r.x == c.frame.x && r.y == c.frame.y && r.w == c.frame.w && r.h == c.frame.h)
            << c.window_w << "x" << c.window_h << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(HardwareRenderer, SoftwareRasterisersNeverCount) {
    struct Case {
        const char* name;
        Uint32 flags;
        const char* gl_renderer;
        bool hardware;
    };
    const Uint32 fast = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    const Case cases[] = {
        {"opengl", fast, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {"opengl", fast, "softpipe", false},
        {"opengles2", fast, "Mesa OffScreen swrast", false},
        {"opengl", fast, "Software Rasterizer", false},
        {"opengl", fast, "GDI Generic", false},
        {"opengl", fast, "", false},  // GL that does not say what it is
        {"opengl", fast, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        {"opengles2", fast, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", true},
        {"direct3d11", SDL_RENDERER_ACCELERATED, "", true},
        {"software", SDL_RENDERER_SOFTWARE, "", false},
    };
    for (const Case& c : cases) {
        SDL_RendererInfo info{};
        info.name = c.name;
        info.flags = c.flags;
        EXPECT_EQ(is_hardware_renderer(info, c.gl_renderer), c.hardware) << c.name << " " << c.gl_renderer;
    }
}

TEST(VideoDriver, OnlyX11AndWindowsDrawTheWindowSurfaceThemselves) {
    struct Case {
        const char* driver;
        PresentPath path;
    };
    const Case cases[] = {
        {"x11", PresentPath::own_surface},       {"windows", PresentPath::own_surface},
        {"wayland", PresentPath::sdl_surface},   {"KMSDRM", PresentPath::sdl_surface},
        {"cocoa", PresentPath::sdl_surface},     {"offscreen", PresentPath::sdl_surface},
        {"dummy", PresentPath::sdl_surface},     {"", PresentPath::sdl_surface},
    };
    for (const Case& c : cases) EXPECT_EQ(present_path_for(c.driver), c.path) << c.driver;
}

// The states SDL 2.26 comes to: it falls back on offscreen where it finds no display, unless
// SDL_VIDEODRIVER names drivers (in any case) and none of them starts; it brings dummy and evdev
// up only when SDL_VIDEODRIVER is exactly their name ("DUMMY" or "x11,dummy" make SDL_Init fail).
TEST(VideoDriver, ADriverThatShowsNothingRunsOnlyWhenAskedForByName) {
    struct Case {
        const char* driver;
        const char* requested;  // SDL_VIDEODRIVER
        bool unseen;
    };
    const Case cases[] = {
        {"offscreen", nullptr, true},  // SDL found no display and fell back on it
        {"offscreen", "", true},
        {"offscreen", "wayland,offscreen", false},
        {"offscreen", "offscreen,x11", false},
        {"offscreen", "OFFSCREEN", false},
        {"dummy", "dummy", false},  // the tests' own way
        {"evdev", "evdev", false},
        {"x11", nullptr, false},
        {"x11", "x11", false},
        {"wayland", nullptr, false},
        {"KMSDRM", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runs_unseen(c.driver, c.requested), c.unseen)
            << c.driver << " with SDL_VIDEODRIVER " << (c.requested ? c.requested : "unset");
}

// The window the test's Display opened: the newest one.
SDL_Window* newest_window() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 4096; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) window = w;
    return window;
}

Surface noise_canvas() {
    Surface s(FW, FH, Surface::opaque);
    std::mt19937 gen(11);
    uint32_t* p = s.mutable_pixels();
    for (int i = 0; i < FW * FH; ++i) p[i] = gen() | 0xFF000000u;
    return s;
}

// The colour of pixel (x, y) of a surface of any 16- or 32-bit format.
SDL_Color colour_at(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
    const Uint32 raw = s->format->BytesPerPixel == 2 ? reinterpret_cast<const Uint16*>(row)[x]
                                                     : reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c{};
    SDL_GetRGB(raw, s->format, &c.r, &c.g, &c.b);
    return c;
}

// An ARGB pixel as a surface of format `f` keeps it.
SDL_Color as_kept(uint32_t argb, const SDL_PixelFormat* f) {
    SDL_Color c{};
    SDL_GetRGB(SDL_MapRGB(f, Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb)), f, &c.r, &c.g, &c.b);
    return c;
}

// What a surface shows against the canvas scaled into the frame's box, and black around it.
void expect_frame_on(const Surface& canvas, const SDL_Surface* s, const std::string& what) {
    const Rect box = letterbox(FW, FH, s->w, s->h);
    std::vector<uint32_t> want(std::size_t(box.w) * box.h);
    if (box.w == FW && box.h == FH)
        want.assign(canvas.pixels(), canvas.pixels() + want.size());
    else
        LinearScaler().scale(canvas, want.data(), box.w, box.h, box.w);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const bool in_frame = box.collidepoint(x, y);
            const SDL_Color got = colour_at(s, x, y);
            const SDL_Color expect = in_frame ? as_kept(want[std::size_t(y - box.y) * box.w + (x - box.x)], s->format)
                                              : SDL_Color{0, 0, 0, 0};
            ASSERT_TRUE(got.r == expect.r && got.g == expect.g && got.b == expect.b)
                << what << " at " << x << "," << y << (in_frame ? "" : " (a bar)");
        }
}

void expect_frame_in_window(const Surface& canvas, const std::string& what) {
    SDL_Surface* s = SDL_GetWindowSurface(newest_window());
    ASSERT_NE(s, nullptr);
    expect_frame_on(canvas, s, what);
}

// Window points and the frame pixels they land on, worked out from the window's size (within a
// pixel: a window smaller than the frame has no pixel for every frame pixel).
void expect_mapping(const Display& d, const std::string& what) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(newest_window(), &ww, &wh);
    const Rect box = letterbox(FW, FH, ww, wh);
    auto window_x = [&](int fx) { return box.x + int((fx + 0.5) * box.w / FW); };
    auto window_y = [&](int fy) { return box.y + int((fy + 0.5) * box.h / FH); };
    for (auto [fx, fy] : {std::pair{0, 0}, {640, 334}, {1279, 719}, {100, 673}}) {
        const Vec2 p = d.window_to_frame(window_x(fx), window_y(fy));
        EXPECT_NEAR(p.x, fx, 1) << what;
        EXPECT_NEAR(p.y, fy, 1) << what;
    }
    // The first pixels past each edge of the frame: on a bar, or outside the window.
    EXPECT_LT(d.window_to_frame(box.x - 1, box.y + 10).x, 0) << what;
    EXPECT_LT(d.window_to_frame(box.x + 10, box.y - 1).y, 0) << what;
    EXPECT_GE(d.window_to_frame(box.right(), box.y + 10).x, FW) << what;
    EXPECT_GE(d.window_to_frame(box.x + 10, box.bottom()).y, FH) << what;
}

TEST(DisplayWindow, ShowsTheWholeFrameInEveryPath) {
    Display d("test", FW, FH);
    Surface canvas = noise_canvas();

    d.present(canvas);
    expect_frame_in_window(canvas, "plain window");
    expect_mapping(d, "plain window");
    EXPECT_EQ(d.window_to_frame(100, 200), (Vec2{100, 200}));

    ASSERT_TRUE(d.set_fullscreen(true));
    int ww = 0, wh = 0;
    SDL_GetWindowSize(newest_window(), &ww, &wh);
    ASSERT_NE(ww * FH, wh * FW) << "the dummy desktop is expected to need bars";
    d.present(canvas);
    expect_frame_in_window(canvas, "fullscreen");
    expect_mapping(d, "fullscreen");

    ASSERT_TRUE(d.set_fullscreen(false));
    d.present(canvas);
    expect_frame_in_window(canvas, "back in the window");

    SDL_SetWindowSize(newest_window(), 900, 700);  // as a player dragging the window's corner
    d.present(canvas);
    ASSERT_EQ(SDL_GetWindowSurface(newest_window())->w, 900);
    expect_frame_in_window(canvas, "resized window");
    expect_mapping(d, "resized window");
}

// Window surfaces that keep their pixels in another order or depth (a 16-bit X server, say): the
// frame reaches them in their own format, 1:1 and scaled, with black bars.
TEST(FramePainter, PaintsSurfacesOfOtherFormats) {
    const Surface canvas = noise_canvas();
    FramePainter painter;
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGB888})
        for (auto [w, h] : {std::pair{FW, FH}, {1024, 768}, {1600, 720}}) {
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, format);
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 200, 100, 50));  // unpainted bars would show
            painter.paint(canvas, FW, FH, target);
            expect_frame_on(canvas, target, std::string(SDL_GetPixelFormatName(format)) + " " + std::to_string(w));
            SDL_FreeSurface(target);
        }
}

// In the plain window the canvas draws in the window's own surface. It keeps its pixels, and
// copies of it theirs, through each frame drawn there and each way that surface goes away: the
// fullscreen switch, the player resizing the window, the display closing.
TEST(DisplayWindow, TheCanvasDrawnInTheWindowKeepsItsPixels) {
    auto d = std::make_unique<Display>("test", FW, FH);
    Surface canvas = noise_canvas();
    Surface want = noise_canvas();  // the same drawing on a surface never shown
    const Surface copied_first = canvas.copy();
    auto same_pixels = [](const Surface& a, const Surface& b) {
        return std::equal(a.pixels(), a.pixels() + std::size_t(FW) * FH, b.pixels());
    };
    int frame = 0;
    auto draw_and_present = [&](const std::string& what) {
        const Rect r{100 + 30 * frame, 50 + 7 * frame, 200, 120};
        const Color c{frame * 40 % 256, 90, 200};
        ++frame;
        canvas.fill(c, r);
        want.fill(c, r);
        d->present(canvas);
        EXPECT_TRUE(same_pixels(canvas, want)) << what;
        expect_frame_in_window(canvas, what);
    };

    draw_and_present("the first frame");
    EXPECT_EQ(canvas.pixels(), SDL_GetWindowSurface(newest_window())->pixels) << "the plain window draws in place";
    draw_and_present("drawn in place");
    EXPECT_TRUE(same_pixels(copied_first, noise_canvas())) << "a copy made before";

    const Surface held = canvas.copy();  // shares the window's pixels until the canvas writes
    const Surface held_want = want.copy();
    draw_and_present("drawn while a copy shared the pixels");
    draw_and_present("in place after that");
    EXPECT_TRUE(same_pixels(held, held_want)) << "the copy";

    ASSERT_TRUE(d->set_fullscreen(true));
    draw_and_present("fullscreen");
    ASSERT_TRUE(d->set_fullscreen(false));
    draw_and_present("back in the window");
    draw_and_present("back in the window, in place");

    SDL_SetWindowSize(newest_window(), 900, 700);  // SDL frees the stale surface at the present
    draw_and_present("resized window");
    SDL_SetWindowSize(newest_window(), FW, FH);
    draw_and_present("the frame's size again");
    draw_and_present("the frame's size again, in place");

    d.reset();
    EXPECT_TRUE(same_pixels(canvas, want)) << "the display closed";
    canvas.fill({1, 2, 3});
    EXPECT_EQ(canvas.get_at(5, 5), (Color{1, 2, 3, 255}));
}

}  // namespace
