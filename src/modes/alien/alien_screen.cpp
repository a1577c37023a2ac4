// Alien mode screen: the checkpoint scene (ground, saucer, standing rover), then the oxygen and
// score panels, the rule, the traveller's ID card with the two verdict buttons, the verdict message
// and, at the end, the result panel.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "frame/game.hpp"
#include "kit/cache.hpp"
#include "kit/panels.hpp"
#include "kit/pymath.hpp"

namespace {

void text_at(Surface& surf, std::string_view text, int size, Color color, int x, int y) {
    surf.blit(font(size).render(text, color), x, y);
}

bool hovered(const Rect& r, Vec2 mouse) { return r.collidepoint(to_int(mouse.x), to_int(mouse.y)); }

std::string score_text(int score) { return "安检得分 " + std::to_string(score); }

}  // namespace

// Needs al_card to be set, which draw_alien checks before calling. Drawing also has an effect on
// state: it fills al_btns, which alien_reset leaves empty.
void Game::draw_al_card(Surface& surf) {
    glass_panel(surf, {W / 2 - 280, 130, 560, 250}, {.radius = 20, .alpha = 150, .border = {103, 232, 249}});
    text_at(surf, "外星旅客安检卡", 20, C_CYAN, W / 2 - 90, 150);
    const std::array<std::pair<std::string_view, std::string_view>, 4> lines{{
        {"姓名", al_card->name},
        {"来自", al_card->planet},
        {"目的地", al_card->dest},
        {"行李", al_card->good},
    }};
    // The rows are 38 apart, at y 190, 228, 266 and 304, inside the panel that spans 130 to 380.
    for (int i = 0; i < 4; ++i) {
        const std::string line = std::string(lines[i].first) + ": " + std::string(lines[i].second);
        text_at(surf, line, 18, C_TEXT, W / 2 - 230, 190 + 38 * i);
    }
    // The outer edges line up with the card and a gap of 60 stays in the middle. The order
    // matters: entry 0 is release and entry 1 is detain, the answers al_choose takes as 1 and 2.
    al_btns = {{W / 2 - 280, 410, 250, 74}, {W / 2 + 30, 410, 250, 74}};
    const Vec2 mouse = mouse_pos();
    shaped_button(surf, al_btns[0], "1) 放行", C_GREEN, hovered(al_btns[0], mouse), 22);
    shaped_button(surf, al_btns[1], "2) 扣留", C_RED, hovered(al_btns[1], mouse), 22);
}

void Game::draw_alien(Surface& surf, int, int) {
    ground.draw(surf, 0);
    // The saucer swings 6 pixels either way; one full swing takes about 105 steps of t (2π /
    // 0.06).
    const double bob = std::sin(t * 0.06) * 6;
    draw_alien_ship(surf, 980, GY - 30, bob, t);
    draw_rover(surf, PX, GY, 0.0, t, 0.0, {.spin = 0.0});
    // While the intro card shows, only the scene is drawn, and al_btns is not filled either.
    if (intro_t > 0) return;

    glass_panel(surf, {24, 22, 380, 78}, {.radius = 16, .alpha = 110, .border = {120, 220, 255}});
    text_at(surf, "氧气", 18, C_DIM, 40, 34);
    // Oxygen starts at 100, so dividing by 100 gives the filled fraction. The bar turns red at
    // exactly 40, not just below it.
    status_bar(surf, 40, 64, 300, 18, al_oxy / 100, al_oxy > 40 ? C_CYAN : C_RED);
    text_at(surf, std::to_string(to_int(al_oxy)), 16, C_TEXT, 350, 62);
    glass_panel(surf, {W - 320, 22, 296, 78}, {.radius = 16, .alpha = 100, .border = C_GOLD, .glow = false});
    text_at(surf, score_text(al_score), 20, C_GOLD, W - 300, 34);
    // al_idx counts the travellers already judged, so the current one is al_idx + 1. After the
    // last verdict that would be one too many, and min holds it at the total.
    const int traveller = std::min(al_idx + 1, AL_TRAVELLERS);
    text_at(surf, "旅客 " + std::to_string(traveller) + " / 5", 16, C_DIM, W - 300, 64);
    text_at(surf, "规则: 目的地月球 且 行李里没有 3 号电池 → 放行", 17, C_DIM, W / 2 - 230, 34);

    // al_card stays set after the run ends, so the state test is what takes the card off the
    // screen.
    if (al_card && al_state == PlayState::play) draw_al_card(surf);

    if (al_msg_t > 0 && !al_msg.empty()) {
        // The colour hangs on the wording: al_choose must keep 正确 in the message for a right
        // verdict, or that message turns red.
        const Color color = al_msg.find("正确") != std::string::npos ? C_GREEN : C_RED;
        const Surface line = font(20).render(al_msg, color);
        surf.blit(line, W / 2 - floor_div(line.get_width(), 2), 500);
    }

    if (al_state == PlayState::win) {
        draw_result_panel(surf, "安检任务完成!", score_text(al_score), C_GREEN);
    } else if (al_state == PlayState::over) {
        draw_result_panel(surf, "氧气耗尽, 安检中止", score_text(al_score), C_RED);
    }
}
