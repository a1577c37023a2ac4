// The boot story: title card, five story lines, then the iris fade into the live menu.
#include <algorithm>

#include "frame/game.hpp"
#include "frame/music.hpp"
#include "kit/cache.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "kit/tables.hpp"
#include "scene/wash.hpp"

namespace {
// Five lines of 126 frames make 630; the length follows the table.
constexpr int STORY_T = Game::BOOT_LINE_T * static_cast<int>(BOOT_LINES.size());
}

bool Game::boot_event(const SDL_Event& e) {
    if (e.type == SDL_QUIT) quit_game();
    if (e.type == SDL_KEYDOWN) {
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_F11) {
            toggle_fullscreen();
        } else if (k == SDLK_m) {
            toggle_bgm();
        } else if (k == SDLK_ESCAPE) {
            // quit_game never returns, so the toggle below runs only in full screen, where Escape
            // just leaves it.
            if (!fullscreen) quit_game();
            toggle_fullscreen();
        } else {
            skip_boot();
        }
        // Every key press is used up here, so none reaches handle_key and starts a mode while the
        // story runs.
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        skip_boot();
        return true;
    }
    return false;
}

// Skipping takes two steps: the first press jumps to the iris, a second one during the iris ends
// the boot.
void Game::skip_boot() {
    if (boot_phase == BootPhase::title || boot_phase == BootPhase::story) {
        boot_phase = BootPhase::iris;
        // The counter restarts with each phase. Left at 140 from the title, it would already be
        // past BOOT_IRIS_T and the next update would end the iris.
        boot_t = 0;
    } else if (boot_phase == BootPhase::iris) {
        boot_phase.reset();
    }
}

void Game::update_boot() {
    boot_t += 1;
    if (boot_phase == BootPhase::title && boot_t >= BOOT_TITLE_T) {
        boot_phase = BootPhase::story;
        boot_t = 0;
    } else if (boot_phase == BootPhase::story && boot_t >= STORY_T) {
        boot_phase = BootPhase::iris;
        boot_t = 0;
        // Only a story that runs to its end gets this burst; skip_boot enters the iris without it.
        parts.spawn(W / 2, H / 2, 28, {C_GOLD, Color{255, 240, 200}},
                    {.speed = {1.5, 4.5}, .life = {30, 60}, .size = {2, 5}, .gravity = 0.02});
    } else if (boot_phase == BootPhase::iris && boot_t >= BOOT_IRIS_T) {
        boot_phase.reset();
    }
}

double Game::boot_alpha(double t, double fin, double fout, double end) {
    // Rises over fin frames, holds until fout, then falls to 0 at end, which must lie after fout.
    // With 36, 96 and 144, t 18 gives 0.5, t 60 gives 1 and t 120 gives 24 / 48 = 0.5. A fin of 0
    // skips the rise and its division.
    double a = fin > 0 ? std::min(1.0, t / fin) : 1.0;
    if (t > fout) a *= std::max(0.0, (end - t) / (end - fout));
    return std::max(0.0, std::min(1.0, a));
}

void Game::blit_alpha_center(Surface& surf, std::string_view text, int size, Color color, double alpha,
                             int y) {
    Surface img = font(size).render(text, color);
    img.set_alpha(static_cast<int>(255 * std::max(0.0, std::min(1.0, alpha))));
    surf.blit(img, W / 2 - img.get_width() / 2, y);
}

void Game::draw_skip_hint(Surface& surf) {
    // The end values lie far beyond any phase, so the hint only fades in, again after each reset
    // of boot_t.
    const double a = boot_alpha(boot_t, 40, 99999, 100000);
    if (a <= 0) return;
    Surface img = font(16).render("空格 / 点击 跳过", C_DIM);
    img.set_alpha(static_cast<int>(190 * a));
    surf.blit(img, W - 34 - img.get_width(), H - 34);
}

void Game::draw_boot() {
    screen.blit(boot_bg, 0, 0);
    if (boot_phase == BootPhase::title) {
        // The black wash goes on before the text so that it dims the backdrop alone.
        if (boot_t < 30) blit_wash(screen, Color{0, 0, 0, static_cast<int>(255 * (1 - boot_t / 30.0))});
        const double a = boot_alpha(boot_t, 36, 96, BOOT_TITLE_T);
        blit_alpha_center(screen, "星 港 署", 64, C_GOLD, a, 238);
        blit_alpha_center(screen, "· 漫 行 号 ·", 24, C_CYAN, boot_alpha(boot_t, 48, 96, BOOT_TITLE_T), 330);
        blit_alpha_center(screen, "2087 · 月球纪元", 16, C_DIM, boot_alpha(boot_t, 60, 96, BOOT_TITLE_T), 372);
        if (boot_t > 40) {
            Surface rule(300, 3, Surface::layer);
            rule.fill(Color{255, 217, 74, 90});
            rule.set_alpha(static_cast<int>(255 * a));
            screen.blit(rule, W / 2 - 150, 318);
        }
    } else {
        const int lines = static_cast<int>(BOOT_LINES.size());
        const int idx = std::min(lines - 1, floor_div(boot_t, BOOT_LINE_T));
        const int lt = py_mod(boot_t, BOOT_LINE_T);
        const double a = boot_alpha(lt, 24, 100, BOOT_LINE_T);
        Surface band(W - 320, 120, Surface::layer);
        band.fill(Color{6, 10, 20, 128});
        screen.blit(band, 160, 414);
        blit_alpha_center(screen, BOOT_LINES[static_cast<std::size_t>(idx)], 30, C_TEXT, a, 452);
        // The dots sit 24 px apart from -48 to 48 around the middle; their count is written out
        // and has to match BOOT_LINES.
        for (int k = 0; k < 5; ++k)
            draw::circle(screen, k == idx ? C_GOLD : Color{58, 66, 84}, Vec2{W / 2.0 - 48 + 24 * k, 524}, 4);
    }
    draw_skip_hint(screen);
}

void Game::draw_fade(Surface& surf) {
    double k = std::min(1.0, boot_t / static_cast<double>(BOOT_IRIS_T));
    // Smoothstep eases both ends of the fade: a quarter of the way in, k becomes about 0.156 and
    // the black still has alpha 215.
    k = k * k * (3 - 2 * k);
    const int alpha = static_cast<int>(255 * (1 - k));
    if (alpha > 0) blit_wash(surf, Color{0, 0, 0, alpha});
}
