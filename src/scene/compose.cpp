// The composition of one frame, back to front: sky, stars, Earth and hills; the menu or the mode's
// screen; the effect layers; the intro card; the damage flash; the banner; the hint line and back
// button; then the shake moves the finished picture, the boot fade lies over it, and it is shown.
#include "frame/game.hpp"
#include "kit/cache.hpp"
#include "kit/draw.hpp"
#include "kit/random.hpp"
#include "scene/wash.hpp"

namespace {

constexpr const char* MENU_HINT = "回车 / 1-4 / 点击卡片 进入  ·  Esc 退出  ·  F11 全屏";
constexpr const char* MODE_HINT = "R 重开  ·  F11 全屏  ·  Esc 或左下角按钮 返回菜单";
constexpr Color SHAKE_BAND{8, 12, 24};

struct Hill {
    int x, r;
    Color c;
};
constexpr Hill HILLS[] = {{-60, 210, {18, 23, 36}}, {330, 170, {22, 28, 44}}, {820, 230, {18, 23, 36}},
                          {1200, 180, {22, 28, 44}}};

// The vignette's outlines lie within this many pixels of the edges; inside it is fully transparent,
// so blitting the four edge strips gives the pixels of the whole blit at half the work.
constexpr int VIGNETTE_DEPTH = 7 * 19 + 9;

void blit_frame_edges(Surface& surf, const Surface& v) {
    const int d = VIGNETTE_DEPTH;
    const Rect strips[] = {{0, 0, W, d}, {0, H - d, W, d}, {0, d, d, H - 2 * d}, {W - d, d, d, H - 2 * d}};
    for (const Rect& r : strips) surf.blit(v, r.x, r.y, r);
}

}  // namespace

double Game::menu_k() const {
    if (boot_phase != BootPhase::iris) return 1.0;
    const double k = std::min(1.0, boot_t / static_cast<double>(BOOT_IRIS_T));
    return k * k * (3 - 2 * k);
}

void Game::draw() {
    Surface& surf = screen;
    if (boot_phase == BootPhase::title || boot_phase == BootPhase::story) {
        draw_boot();
        present();
        return;
    }
    int shx = 0, shy = 0;
    if (shake > 0) {
        shx = rng::randint(-6, 6);
        shy = rng::randint(-4, 4);
    }
    // Every scene lays the ground strip over the rows from ROAD_TOP down first thing, so the
    // backdrop is painted above them only: most of the hills' discs and the sky's last rows
    // would be covered at once.
    surf.set_clip(Rect{0, 0, W, ROAD_TOP});
    surf.blit(sky, shx, shy);
    stars.draw(surf, t);
    draw_earth(surf, shx, shy);
    for (const Hill& h : HILLS) draw::circle(surf, h.c, Vec2{double(h.x + shx), double(GY + 10 + shy)}, h.r);
    surf.set_clip(std::nullopt);

    switch (mode) {
        case Mode::menu: {
            ground.draw(surf, menu_scroll);
            const double car_y = egg_car ? egg_car->y : static_cast<double>(GY);
            const int car_x = 132 - static_cast<int>(300 * (1 - menu_k()));
            draw_rover(surf, car_x, car_y, 0, t, 0, {.beam_on = false, .spin = menu_scroll * 0.06});
            menu_btns.clear();
            draw_menu(surf);
            draw_egg(surf);
            break;
        }
        case Mode::runner: draw_runner(surf, shx, shy); break;
        case Mode::oxygen: draw_oxygen(surf, shx, shy); break;
        case Mode::alien: draw_alien(surf, shx, shy); break;
        case Mode::meteor: draw_meteor(surf, shx, shy); break;
    }

    parts.draw(surf);
    rings.draw(surf);
    floats.draw(surf);

    if (intro_t > 0) draw_intro(surf);

    if (flash > 0) {
        const double k = flash / 14.0;
        blit_wash(surf, Color{255, 40, 40, static_cast<int>(26 * k)});
        Surface v = vignette.copy();
        v.set_alpha(static_cast<int>(210 * k));
        blit_frame_edges(surf, v);
    }

    if (msg_t > 0 && !msg.empty()) {
        Surface img = font(20).render(msg, msg_color);
        surf.blit(img, W / 2 - img.get_width() / 2, 120);
    }

    if (mode == Mode::menu) {
        draw_top_hint(surf, MENU_HINT);
    } else {
        draw_top_hint(surf, MODE_HINT);
        draw_menu_button(surf);
    }

    if (shake > 0 && (shx != 0 || shy != 0)) {
        Surface snap = surf.copy();
        surf.fill(SHAKE_BAND);
        surf.blit(snap, shx, shy);
    }

    if (boot_phase == BootPhase::iris) draw_fade(surf);
    present();
}

void Game::present() {
    if (present_frames) display->present(screen);
}
