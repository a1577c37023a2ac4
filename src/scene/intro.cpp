// The two-second card that opens every mode.
#include <algorithm>
#include <cmath>

#include "frame/game.hpp"
#include "kit/cache.hpp"
#include "kit/draw.hpp"
#include "scene/wash.hpp"

namespace {

// Turns the countdown intro_t into a progress k that rises from 0 to 1, and derives the wash, the
// text's alpha and slide, and the bar's width from it. The texts share one alpha through
// blit_centred.
void blit_centred(Surface& surf, Surface img, int alpha, int y) {
    img.set_alpha(alpha);
    surf.blit(img, W / 2 - img.get_width() / 2, y);
}

}  // namespace

void Game::draw_intro(Surface& surf) {
    const double k = 1.0 - intro_t / static_cast<double>(intro_total);
    const int a = static_cast<int>(215 * std::pow(1 - k, 0.75));
    if (a > 0) blit_wash(surf, Color{6, 9, 18, a});

    double fade = std::min(1.0, k * 3.2);
    // The fade-in is complete at k = 0.3125; from 0.86 this factor takes it down again, so k =
    // 0.93 gives 0.07 / 0.14, half strength.
    if (k > 0.86) fade *= std::max(0.0, (1 - k) / 0.14);
    const int alpha = static_cast<int>(255 * fade);
    if (alpha <= 0) return;

    const int slide = static_cast<int>(34 * std::max(0.0, 1 - k * 3));
    const int ty = 250 + slide;
    blit_centred(surf, font(54).render(intro_title, intro_color), alpha, ty);
    blit_centred(surf, font(24).render(intro_sub, C_TEXT), alpha, ty + 84);
    const Rect track{W / 2 - 220, ty + 156, 440, 8};
    draw::rect(surf, Color{40, 46, 60}, track, 0, 4);
    Rect fill = track;
    fill.w = std::max(2, static_cast<int>(440 * std::min(1.0, k)));
    draw::rect(surf, intro_color, fill, 0, 4);
    blit_centred(surf, font(16).render("准 备 出 发 …", C_DIM), alpha, ty + 174);
}
