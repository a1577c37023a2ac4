// The menu: title, subtitle, the four mode cards with their best results, and the runner record.
#include <algorithm>
#include <string>

#include "frame/game.hpp"
#include "kit/cache.hpp"
#include "kit/panels.hpp"
#include "kit/tables.hpp"

namespace {

// Places the title and cards by menu_k, the eased progress of the boot iris, which is 1 outside
// that phase, so they slide in and then rest. draw_menu appends each card's rectangle to menu_btns
// in MODES order and relies on its caller to have cleared the list for the frame.
void blit_centred(Surface& surf, const Surface& img, int y) { surf.blit(img, W / 2 - img.get_width() / 2, y); }

double smoothstep(double k) { return k * k * (3 - 2 * k); }

// A card's best label ends this far inside the card's right edge, clear of the description.
constexpr int BEST_LABEL_INSET = 24;

}  // namespace

// An unknown key leaves v at 0 and gives the same empty text as a zero score, which draw_menu
// takes as no label.
std::string Game::best_score_text(std::string_view key) const {
    int v = 0;
    if (key == "runner")
        v = best.runner.score;
    else if (key == "oxygen")
        v = best.oxygen;
    else if (key == "alien")
        v = best.alien;
    else if (key == "meteor")
        v = best.meteor;
    if (v == 0) return "";
    return "最佳 " + std::to_string(v) + " 分";
}

void Game::draw_menu(Surface& surf) {
    const double mk = menu_k();
    blit_centred(surf, font(64).render("星 港 署", C_GOLD), 76 + static_cast<int>(24 * (1 - mk)));
    blit_centred(surf, font(24).render("· 漫 行 号 ·", C_CYAN), 152 + static_cast<int>(18 * (1 - mk)));

    const Vec2 m = mouse_pos();
    const int mx = static_cast<int>(m.x), my = static_cast<int>(m.y);
    for (std::size_t i = 0; i < MODES.size(); ++i) {
        const ModeRow& row = MODES[i];
        // Each card starts 0.07 of mk after the one before and takes 0.79 to arrive: the card at
        // index 3 runs from 0.21 to 1.0.
        const double ki = std::max(0.0, std::min(1.0, (mk - static_cast<double>(i) * 0.07) / 0.79));
        const int ox = static_cast<int>(170 * (1 - smoothstep(ki)));
        const Rect r{W / 2 - 380 + ox, 210 + static_cast<int>(i) * 88, 760, 72};
        // While a boot phase is set the cards may still be sliding, so none lights up under the
        // pointer.
        const bool hover = !boot_phase && r.collidepoint(mx, my);
        if (hover)
            glass_panel(surf, r, {.radius = 16, .alpha = 125, .border = {120, 220, 255}, .glow = true});
        else
            glass_panel(surf, r, {.radius = 16, .alpha = 95, .border = {70, 110, 140}, .glow = false});
        surf.blit(font(26).render(row.name, hover ? C_GOLD : C_TEXT), r.x + 28, r.y + 20);
        surf.blit(font(17).render(row.desc, C_DIM), r.x + 300, r.y + 27);
        const std::string b = best_score_text(row.key);
        if (!b.empty()) {
            const Surface label = font(16).render(b, C_CYAN);
            surf.blit(label, r.right() - BEST_LABEL_INSET - label.get_width(), r.y + 27);
        }
        // The rectangle includes this frame's slide offset, so it matches the card as drawn.
        menu_btns.push_back(r);
    }

    if (best.runner.score > 0) {
        const std::string line = "经典跑酷最佳 " + std::to_string(best.runner.score) + " 分 / " +
                                 std::to_string(best.runner.meters) + " m";
        surf.blit(font(16).render(line, C_DIM), W / 2 - 160, 590);
    }
}
