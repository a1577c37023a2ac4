// Runner mode screen: ground, world, the rover with its exhaust, the supernova, the HUD, and the
// panel of the run state (quiz station, win, over, repair).
//
// Shake offsets: the ground stays put, the world moves by -shx (camera cam + shx) and the rover by
// (+shx, +shy), so a shaking frame jolts them against each other; the HUD and panels stay steady.
#include <algorithm>
#include <string>

#include "frame/game.hpp"
#include "kit/cache.hpp"
#include "kit/draw.hpp"
#include "kit/panels.hpp"
#include "kit/pymath.hpp"
#include "scene/wash.hpp"

namespace {

constexpr Color KIT_ORANGE{255, 176, 92};

void text_at(Surface& surf, std::string_view text, int size, Color color, int x, int y) {
    surf.blit(font(size).render(text, color), x, y);
}

// Centred on the frame's middle line (moved by dx), top edge at y.
void text_centred(Surface& surf, std::string_view text, int size, Color color, int y, int dx = 0) {
    // The text is rendered first because its width is needed to find the left edge.
    const Surface s = font(size).render(text, color);
    surf.blit(s, W / 2 - s.get_width() / 2 + dx, y);
}

std::string num(int v) { return std::to_string(v); }

// The button rectangles are in whole pixels, so the mouse position is converted before the test.
bool hovered(const Rect& r, Vec2 mouse) { return r.collidepoint(to_int(mouse.x), to_int(mouse.y)); }

// White and red in turn, 8 frames each.
Color blinking(int t) { return py_mod(floor_div(t, 8), 2) == 1 ? Color{255, 255, 255} : C_RED; }

}  // namespace

// Paints from back to front: ground, obstacles, pickups, rover, supernova, HUD, then the panel of
// the state on top. It also spawns the exhaust particles, so calling it twice in a frame would
// double the exhaust.
void Game::draw_runner(Surface& surf, int shx, int shy) {
    ground.draw(surf, cam);
    for (const ObstacleRecord& ob : obs) draw_obstacle(surf, ob, cam + shx, t, glow_cyan);
    for (const ObstacleRecord& it : items) draw_obstacle(surf, it, cam + shx, t, glow_cyan);

    // The rover tilts with its vertical speed, and the tilt stops at 0.35 either way, which it
    // reaches at a vy of 17.5.
    const double ang = clamp(vy * 0.02, -0.35, 0.35);
    const bool playing = rstate == RunnerState::play;
    if (playing && py_mod(t, 2) == 0) {
        // The nozzle is given relative to the rover's pivot, 44 px above py, and turned by the
        // same angle as the body. Without the turn the exhaust would leave the tail during a jump.
        const Vec2 nozzle{-86, 4};
        const Vec2 base = rot_pts({&nozzle, 1}, PX + shx, py - 44 + shy, ang)[0];
        const ParticleOpts puff{.speed = boosting ? std::pair{2.0, 6.0} : std::pair{1.0, 3.2},
                                .life = {10, 22},
                                .gravity = 0.02,
                                .spread = 1.0};
        parts.spawn(base.x, base.y, boosting ? 5 : 2, {{48, 104, 214}, {128, 190, 255}, {70, 150, 255}}, puff);
    }

    // Invulnerable after a crash: hidden 4 frames, shown 4.
    const bool blink = iframes > 0 && py_mod(floor_div(t, 4), 2) == 0;
    double car_x = PX;
    if (intro_t > 0) {
        // kk grows from 0 to 1 as intro_t runs down. The factor 1.5 brings the rover from beyond
        // the left edge to PX in the first two thirds of the intro, and it stands there for the
        // rest. At half time it has covered 0.75 of the way.
        const double kk = 1.0 - intro_t / double(intro_total);
        car_x = -170 + (PX + 170) * std::min(1.0, kk * 1.5);
    }
    if (!blink) {
        draw_rover(surf, car_x + shx, py + shy, ang, t, cam,
                   {.flame_on = playing,
                    .flag = true,
                    .beam_on = true,
                    .spin = cam * 0.06,
                    .thrust = boosting ? 1.9 : 1.0,
                    .flame_ang = py < GY - 8 ? 0.85 : 0.0});
    }

    // Drawn after the world and the rover, so the burst's light falls over them, but before the
    // HUD, which stays readable.
    if (sn) draw_supernova(surf, *sn);
    draw_runner_hud(surf);
    switch (rstate) {
        case RunnerState::play: break;
        case RunnerState::quiz: draw_runner_quiz(surf); break;
        case RunnerState::win: draw_runner_win(surf); break;
        case RunnerState::over: draw_runner_over(surf); break;
        case RunnerState::repair: draw_runner_repair(surf); break;
    }
}

void Game::draw_runner_hud(Surface& surf) {
    if (intro_t > 0) return;

    // Oxygen in the normal run, durability in the endless run.
    const double value = endless ? double(durability) : oxy;
    // Both gauges run to 100, so one scale serves oxygen and durability alike.
    const double k = clamp(value / 100.0, 0, 1);
    Color col = C_CYAN;
    if (endless) {
        // Durability blinks at 30 and below. Oxygen turns yellow below 50 and blinks below 25, so
        // exactly 25 is still yellow.
        col = k > 0.3 ? KIT_ORANGE : blinking(t);
    } else if (value < 25) {
        col = blinking(t);
    } else if (value < 50) {
        col = {255, 209, 102};
    }
    glass_panel(surf, {24, 22, 300, 78},
                {.radius = 16, .alpha = 110, .border = endless ? KIT_ORANGE : Color{120, 220, 255}, .glow = true});
    text_at(surf, endless ? "耐久" : "氧气", 18, C_DIM, 40, 34);
    status_bar(surf, 40, 64, 236, 18, k, col);
    text_at(surf, num(to_int(value)), 16, C_TEXT, 286, 62);

    glass_panel(surf, {W / 2 - 172, 22, 344, 78}, {.radius = 16, .alpha = 100, .border = C_GOLD, .glow = true});
    // In the endless run stamps can pass ten. The row of stars then stays full while the text
    // below shows the real count.
    const int filled = std::min(10, stamps);
    for (int i = 0; i < 10; ++i) draw_star(surf, W / 2 - 148 + 33 * i, 50, 11, i < filled, t);
    text_at(surf, "月章 " + num(stamps) + " / 10", 15, C_DIM, W / 2 - 38, 73);

    glass_panel(surf, {24, 108, 300, 52}, {.radius = 14, .alpha = 95, .border = {96, 214, 245}, .glow = boosting});
    text_at(surf, "能量", 15, C_DIM, 38, 114);
    status_bar(surf, 38, 136, 232, 12, fuel / 100.0, boosting ? Color{140, 240, 255} : Color{86, 204, 242});
    // Boosting is tested first, so the locked text appears only when the boost is off and the tank
    // has been run dry. It stays until runner_play lifts the lock.
    const char* state = boosting ? "加速中" : (fuel_locked ? "充能中" : "SHIFT 加速");
    text_at(surf, state, 13, boosting ? Color{140, 240, 255} : Color{120, 132, 156}, 278, 134);

    glass_panel(surf, {W - 320, 22, 296, 118}, {.radius = 16, .alpha = 100, .border = {120, 220, 255}, .glow = false});
    text_at(surf, "里程 " + num(meters()) + " m", 22, C_TEXT, W - 300, 34);
    text_at(surf, "分数 " + num(score()), 22, C_GOLD, W - 300, 64);
    std::string info = "站点已打卡";
    if (endless) {
        info = "无尽模式";
    } else if (q_done < int(qs.size())) {
        // With two stations done the next one is at 1200 m, so at 950 m this shows 250. The lower
        // limit holds it at 0 while the rover stands at a station, where the camera may already be
        // a few pixels past the mark.
        info = "下一站 " + num(std::max(0, station_m(q_done) - meters())) + " m";
    }
    text_at(surf, info, 16, C_DIM, W - 300, 96);
}

// Also stores the two answer rectangles in btns, in the order of the options, so index 0 belongs
// to answer 1.
void Game::draw_runner_quiz(Surface& surf) {
    if (q_no >= int(qs.size())) return;  // no question at this station
    glass_panel(surf, {W / 2 - 420, 150, 840, 380}, {.radius = 20, .alpha = 155, .border = C_ORANGE, .glow = true});
    text_centred(surf, "第 " + num(q_done + 1) + " 站 · 移民知识问答", 26, C_ORANGE, 176);
    const QuizRow& q = qs[std::size_t(q_no)];
    text_centred(surf, q.question, 28, C_TEXT, 236);

    // q_time counts frames at 60 to the second, so the 1800 set on arrival read as 30 seconds. The
    // clock turns red at 10 seconds, which is from frame 659 down.
    const int secs = std::max(0, floor_div(q_time, 60));
    const bool urgent = secs <= 10;
    text_at(surf, "剩余 " + num(secs) + " 秒", 20, urgent ? C_RED : C_DIM, W / 2 + 300, 240);
    Rect bar{W / 2 - 380, 296, 760, 8};
    draw::rect(surf, {40, 46, 60}, bar, 0, 4);
    // The length follows the 1800 frames of a full countdown: 900 left give 380 px. At least 2 px
    // remain, so the bar never gets a zero width.
    bar.w = std::max(2, to_int(760 * clamp(q_time / 1800.0, 0, 1)));
    draw::rect(surf, urgent ? C_RED : C_CYAN, bar, 0, 4);

    btns = {{W / 2 - 380, 320, 350, 96}, {W / 2 + 30, 320, 350, 96}};
    const Vec2 mouse = mouse_pos();
    const std::string labels[2] = {"1) " + std::string(q.opt1), "2) " + std::string(q.opt2)};
    for (int i = 0; i < 2; ++i) shaped_button(surf, btns[i], labels[i], {160, 232, 255}, hovered(btns[i], mouse));

    // For the 80 frames of feedback the result takes the place of the key hint. The buttons are
    // still drawn, but runner_answer ignores them.
    if (q_fb > 0) {
        if (q_right) {
            text_centred(surf, "答对啦!  月章 +1   氧气 +35", 26, C_GOLD, 448);
        } else {
            // q_ans holds the option's text, not its number, so the player reads the solution
            // itself.
            text_centred(surf, "正确答案: " + q_ans, 26, C_RED, 448);
        }
    } else {
        text_centred(surf, "按 1 / 2 或点击选项", 18, C_DIM, 452);
    }
}

void Game::draw_runner_win(Surface& surf) {
    glass_panel(surf, {W / 2 - 420, 170, 840, 360}, {.radius = 22, .alpha = 165, .border = C_ORANGE, .glow = true});
    text_centred(surf, "恭喜通关!", 40, C_GOLD, 200);
    // Both rings and the star share one centre and so read as a single seal. Move one and the
    // others must follow.
    draw::circle(surf, C_RED, {640, 300}, 62, 5);
    draw::circle(surf, C_RED, {640, 300}, 54, 2);
    draw_star(surf, 640, 300, 34, true, t);
    text_centred(surf, "《月球居住证》已签发", 22, C_TEXT, 380);
    text_centred(surf, "总里程 " + num(meters()) + " m    总分 " + num(score()), 20, C_DIM, 420);
    text_centred(surf, "空格 / 点击: 进入无尽模式      R: 重开", 20, C_CYAN, 470);
}

namespace {
// Shared by the over and repair panels. The record is saved at the moment either state begins, so
// a new best already appears on the panel of the run that set it.
std::string best_line(const RunnerBest& b) {
    return "历史最佳 " + num(b.score) + " 分 / " + num(b.meters) + " m";
}
}  // namespace

void Game::draw_runner_over(Surface& surf) {
    glass_panel(surf, {W / 2 - 400, 190, 800, 300}, {.radius = 22, .alpha = 160, .border = C_RED, .glow = true});
    // The reason is the oxygen text set by runner_reset unless a timeout at a station has replaced
    // it.
    text_centred(surf, over_reason + "…", 38, C_RED, 220);
    text_centred(surf, "本次漫行 " + num(meters()) + " m    总分 " + num(score()), 22, C_TEXT, 290);
    text_centred(surf, best_line(best.runner), 20, C_GOLD, 336);
    text_centred(surf, "空格 / 点击 / R: 再来一次", 22, C_ORANGE, 400);
}

void Game::draw_runner_repair(Surface& surf) {
    glass_panel(surf, {W / 2 - 430, 180, 860, 330}, {.radius = 22, .alpha = 165, .border = KIT_ORANGE, .glow = true});
    text_centred(surf, "车辆受损，自动返回维修", 36, KIT_ORANGE, 215);
    // The ring and the thick line below form a wrench left of the text. The distance line is moved
    // 20 px to the right to keep away from it.
    draw::circle(surf, KIT_ORANGE, {W / 2 - 372, 300}, 16, 5);
    draw::line(surf, KIT_ORANGE, {W / 2 - 360, 312}, {W / 2 - 336, 336}, 7);
    text_centred(surf, "本次无尽 里程 " + num(meters()) + " m    分数 " + num(score()), 22, C_TEXT, 278, 20);
    // One is added so the display doesn't reach 0 while the panel is still up: 120 frames left
    // show 3, and 60 show 2.
    const int secs = std::max(1, to_int(auto_t / 60.0) + 1);
    text_centred(surf, num(secs) + " 秒后自动返回机库…   按 R 立即重新出发", 20, C_DIM, 340);
    text_centred(surf, best_line(best.runner), 20, C_GOLD, 386);
    Rect bar{W / 2 - 260, 432, 520, 10};
    draw::rect(surf, {40, 46, 60}, bar, 0, 5);
    // 160 is the value runner_crash puts in auto_t, so the two must change together. With 80
    // frames left the bar is 260 px long.
    bar.w = std::max(2, to_int(520 * clamp(auto_t / 160.0, 0, 1)));
    draw::rect(surf, KIT_ORANGE, bar, 0, 5);
}

// Three layers share one age: a tint over the frame for 14 frames, a glowing core for 70, and the
// ring until frame 150.
void Game::draw_supernova(Surface& surf, const SupernovaRecord& burst) {
    const double x = burst.x, y = burst.y, r = burst.r;
    const int age = burst.t;
    // The tint starts at an alpha of 70 and fades evenly, so it is at 35 by frame 7.
    if (age < 14) blit_wash(surf, {200, 230, 255, to_int(70 * (1 - age / 14.0))});
    if (age < 70) {
        const double k = age / 70.0;
        // The core grows from 9 to 39 px while it fades: at age 35 its radius is 24 and half its
        // opacity is gone.
        const int rad = to_int(9 + 30 * k);
        const int a = to_int(235 * (1 - k));
        // The core gets a small surface of its own, with a margin of 5 px around the circle. The
        // same margin is taken off again when it is blitted, so the centre lands on x, y.
        Surface disc(2 * rad + 10, 2 * rad + 10, Surface::layer);
        const Vec2 mid{double(rad + 5), double(rad + 5)};
        draw::circle(disc, {255, 252, 240, a}, mid, rad);
        draw::circle(disc, {170, 220, 255, a}, mid, std::max(3, rad / 2));
        surf.blit(disc, x - rad - 5, y - rad - 5);
    }
    // The ring fades to nothing exactly at age 150, the age after which update_runner drops the
    // burst.
    const int a = to_int(215 * (1 - age / 150.0));
    if (a <= 0) return;
    // The layer must exist by now. runner_reset makes it, and a burst only begins in runner_play,
    // after that.
    Surface& layer = *supernova_layer;
    // Only the ring's square is cleared and blitted: the rest of the layer would add nothing.
    const int cx = to_int(x), cy = to_int(y), radius = to_int(r);
    const int reach = std::max(radius, 1) + 2;
    // The ring grows 9 px a frame and soon passes the frame's edges: at age 100 its square is 1805
    // px wide. The clip keeps the clearing and the blit within the layer.
    const Rect box = Rect{cx - reach, cy - reach, 2 * reach + 1, 2 * reach + 1}.clip(layer.get_rect());
    // The layer is reused, so the previous frame's smaller ring has to be wiped before the new one
    // is drawn.
    layer.fill({0, 0, 0, 0}, box);
    draw::circle(layer, {160, 215, 255, a}, {double(cx), double(cy)}, radius, 4);
    // A fainter, thinner ring runs 5 px inside the first. The limit keeps its radius at 1 or more
    // while the burst is young.
    draw::circle(layer, {255, 245, 210, a / 2}, {double(cx), double(cy)}, std::max(1, radius - 5), 2);
    surf.blit(layer, box.x, box.y, box);
}
