// The panel that ends a run of the oxygen, alien and meteor modes.
#include "frame/game.hpp"
#include "kit/cache.hpp"
#include "kit/panels.hpp"

namespace {

void blit_centred(Surface& surf, const Surface& img, int y) { surf.blit(img, W / 2 - img.get_width() / 2, y); }

}  // namespace

void Game::draw_result_panel(Surface& surf, std::string_view title, std::string_view sub, Color color,
                             std::string_view tip) {
    glass_panel(surf, Rect{W / 2 - 400, 180, 800, 300}, {.radius = 22, .alpha = 165, .border = color});
    blit_centred(surf, font(34).render(title, color), 215);
    blit_centred(surf, font(22).render(sub, C_TEXT), 285);
    blit_centred(surf, font(20).render(tip, C_ORANGE), 360);
}
