// Oxygen mode screen: the scrolling ground, the waiting wall or gap, the rover on its jump arc,
// the oxygen and distance gauges, the two choice buttons while a choice is due, the result panel.
#include <algorithm>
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

const char* obstacle_kind(OxObstacle ob) { return ob == OxObstacle::wall ? "wall" : "gap"; }

bool hovered(const Rect& r, Vec2 mouse) { return r.collidepoint(to_int(mouse.x), to_int(mouse.y)); }

}  // namespace

// The last two parameters are unnamed, so no offset passed in them moves anything here. While
// intro_t is above 0 the picture is only the ground and the rover. The obstacle, the gauges, the
// buttons and the result panel wait until it has run out.
void Game::draw_oxygen(Surface& surf, int, int) {
    ground.draw(surf, ox_scroll);
    if (intro_t <= 0) {
        // ox_ob_x is used as a screen position: the camera passed to draw_obstacle is 0, while the
        // ground and the wheels take their motion from ox_scroll.
        const ObstacleRecord ob{.x = ox_ob_x, .kind = obstacle_kind(ox_ob), .y0 = GY - 120};
        draw_obstacle(surf, ob, 0, t, glow_cyan);
    }
    draw_rover(surf, PX, GY - ox_hop_height(), 0.0, t, 0.0, {.flame_on = true, .spin = ox_scroll * 0.06});
    if (intro_t > 0) return;

    glass_panel(surf, {24, 22, 380, 78}, {.radius = 16, .alpha = 110, .border = {120, 220, 255}});
    text_at(surf, "氧气", 18, C_DIM, 40, 34);
    // ox_oxy runs on a scale of 100 and the bar takes a fraction, so 40 fills 0.4 of it. Exactly
    // 40 is already red.
    status_bar(surf, 40, 64, 300, 18, ox_oxy / 100, ox_oxy > 40 ? C_CYAN : C_RED);
    text_at(surf, std::to_string(to_int(ox_oxy)), 16, C_TEXT, 350, 62);

    // Both the bar and the label below stop at OX_GOAL, so a last step beyond the goal neither
    // overfills the bar nor shows more metres than the goal.
    status_bar(surf, W - 420, 30, 330, 14, clamp(ox_dist / OX_GOAL, 0, 1), C_GREEN);
    const int shown_metres = std::min(OX_GOAL, to_int(ox_dist));
    text_at(surf, "里程 " + std::to_string(shown_metres) + " / 800 m", 18, C_TEXT, W - 420, 56);

    if (oxstate == PlayState::play && ox_phase == OxPhase::choose) {
        // The rectangles are rebuilt on each frame of the choice and kept in ox_btns. They end and
        // begin 30 px either side of the middle, which leaves a 60 px gap between the buttons.
        ox_btns = {{W / 2 - 330, 90, 300, 70}, {W / 2 + 30, 90, 300, 70}};
        const Vec2 mouse = mouse_pos();
        shaped_button(surf, ox_btns[0], "A) 消耗能量跳跃", C_CYAN, hovered(ox_btns[0], mouse), 20);
        shaped_button(surf, ox_btns[1], "B) 减速绕过", C_GREEN, hovered(ox_btns[1], mouse), 20);
        text_at(surf, "高墙要跳, 裂缝要绕! 选错会扣 15 氧气", 17, C_DIM, W / 2 - 170, 170);
    }

    if (oxstate == PlayState::win) {
        draw_result_panel(surf, "氧气保卫成功!", "抵达 800 米, 剩余氧气 " + std::to_string(to_int(ox_oxy)),
                          C_GREEN);
    } else if (oxstate == PlayState::over) {
        draw_result_panel(surf, "氧气耗尽…", "本次跑到 " + std::to_string(to_int(ox_dist)) + " 米", C_RED);
    }
}
