// The back-to-menu button in the bottom-left corner of every mode.
#include "frame/game.hpp"
#include "kit/cache.hpp"
#include "kit/draw.hpp"

// Tests the mouse position against menu_btn_rect on each call, so the hover colours follow the
// pointer with no stored state. The translucent body goes down first, then the border and the
// centred label over it.
void Game::draw_menu_button(Surface& surf) {
    const Rect r = menu_btn_rect;
    const Vec2 m = mouse_pos();
    const bool hover = r.collidepoint(static_cast<int>(m.x), static_cast<int>(m.y));
    const Color body = hover ? Color{26, 48, 82} : Color{14, 26, 48};
    const Color border = hover ? Color{120, 230, 255} : Color{86, 150, 182};

    Surface layer(r.w, r.h, Surface::layer);
    // The layer has its own origin, so the rectangle starts at 0, 0 and the blit adds r's
    // position.
    draw::rect(layer, body.with_alpha(215), Rect{0, 0, r.w, r.h}, 0, 12);
    surf.blit(layer, r.x, r.y);
    draw::rect(surf, border, r, 1, 12);

    Surface label = font(17).render("← 返回菜单", hover ? C_CYAN : C_TEXT);
    surf.blit(label, r.x + (r.w - label.get_width()) / 2, r.y + (r.h - label.get_height()) / 2 - 1);
}
