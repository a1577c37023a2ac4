// Meteor mode screen: the parked rover with its rear turret, the meteors, fakes, beam and rings,
// then (once the intro card is gone) the HUD, the message line and the result panel.
#include <string>

#include "frame/game.hpp"
#include "kit/cache.hpp"
#include "kit/draw.hpp"
#include "kit/panels.hpp"
#include "kit/pymath.hpp"

namespace {

constexpr int ROVER_X = W / 2;
constexpr double PIVOT_X = ROVER_X - 39;  // the turret's pivot, at the rover's rear
constexpr double PIVOT_Y = GY - 80;
constexpr double BARREL_LEN = 44;

// On the win panel Space and a click go on into the endless run; R starts a new run.
constexpr std::string_view WIN_TIP = "空格 / 点击: 进入无尽模式      R: 重开";

// Screen y grows downwards, so -1 is straight up, the resting position without an aim. The two
// slanted directions have a length of about 1.004, so the barrel looks equally long in all three.
Vec2 barrel_dir(const std::optional<Side>& aim) {
    if (!aim) return {0.0, -1.0};
    return {*aim == Side::left ? -0.62 : 0.62, -0.79};
}

// The turret and the beam both take the tip from here, so the beam starts where the barrel ends.
// Aimed left, the tip lies about 27 left of the pivot and 35 above it.
Vec2 muzzle(const std::optional<Side>& aim) {
    const Vec2 d = barrel_dir(aim);
    return {PIVOT_X + d.x * BARREL_LEN, PIVOT_Y + d.y * BARREL_LEN};
}

void text_at(Surface& surf, std::string_view text, int size, Color color, int x, int y) {
    surf.blit(font(size).render(text, color), x, y);
}

// wave counts finished waves, hence the + 1 for the current one. At the win it is already 10 and
// adding 1 would show 11, so that label is fixed. The endless test comes first.
std::string wave_label(bool endless, PlayState state, int wave) {
    if (endless) return "无尽 · 第 " + std::to_string(wave + 1) + " 波";
    if (state == PlayState::win) return "第 10 波";
    return "第 " + std::to_string(wave + 1) + " 波";
}

}  // namespace

void Game::draw_mt_turret(Surface& surf) {
    const Vec2 pivot{PIVOT_X, PIVOT_Y};
    const Vec2 tip = muzzle(mt_aim);
    draw::rect(surf, {143, 153, 173}, Rect::of(PIVOT_X - 20, GY - 70, 40, 10));
    draw::rect(surf, {185, 194, 210}, Rect::of(PIVOT_X - 13, PIVOT_Y - 4, 26, 24));
    draw::circle(surf, C_CYAN, {PIVOT_X, PIVOT_Y - 2}, 10);
    // A wide dark line under a narrow light one gives the barrel a darker edge.
    draw::line(surf, {90, 98, 114}, pivot, tip, 9);
    draw::line(surf, {207, 214, 228}, pivot, tip, 4);
    draw::circle(surf, {159, 232, 255}, tip, 7);
}

void Game::draw_mt_hud(Surface& surf) {
    glass_panel(surf, {24, 22, 420, 78}, {.radius = 16, .alpha = 110, .border = {255, 176, 92}});
    text_at(surf, "生命", 18, C_DIM, 40, 34);
    // Dots sit at x 110, 144 and 178 and go grey from the right: with 2 lives the third is grey. A
    // life gained in the endless run is capped at 3, so three dots are enough.
    for (int i = 0; i < 3; ++i) {
        const Vec2 dot{110.0 + 34 * i, 52.0};
        draw::circle(surf, i < mt_lives ? C_RED : Color{60, 66, 80}, dot, 12);
        draw::circle(surf, {255, 255, 255}, dot, 12, 2);
    }
    text_at(surf, wave_label(mt_endless, mt_state, mt_wave), 18, C_TEXT, 40, 74);
    text_at(surf, "得分 " + std::to_string(mt_score), 18, C_GOLD, 240, 74);
    text_at(surf, "1) 炮塔瞄左   2) 炮塔瞄右", 20, C_GOLD, W / 2 - 150, 34);
    // The text stays in mt_msg after its time is up; the timer is what hides it.
    if (mt_msg_t > 0 && !mt_msg.empty()) {
        const Surface line = font(19).render(mt_msg, C_RED);
        surf.blit(line, W / 2 - floor_div(line.get_width(), 2), 76);
    }
}

void Game::draw_meteor(Surface& surf, int, int) {
    ground.draw(surf, 0);
    draw_rover(surf, ROVER_X, GY, 0.0, t, 0.0, {.flame_on = true, .flag = false, .spin = 0.0});
    draw_mt_turret(surf);
    // Blinks in steps of four: shown for t 0 to 3, hidden for 4 to 7, and so on while the turret
    // cools.
    if (mt_cool > 0 && py_mod(floor_div(t, 4), 2) == 0) {
        text_at(surf, "炮塔冷却中…", 13, C_RED, to_int(PIVOT_X) - 40, to_int(PIVOT_Y) - 64);
    }
    for (const MeteorRecord& m : mt_meteors) draw_meteor_obj(surf, m.x, m.y);
    for (const FakeMeteorRecord& f : mt_fakes) draw_fake_meteor(surf, f.x, f.y, f.vx, f.vy);
    // The meteor has already left the list when its beam is drawn, so mt_fire stores the end point
    // in mt_beam.
    if (mt_beam && mt_beam_t > 0) {
        const Vec2 end = *mt_beam;
        draw::line(surf, C_CYAN, muzzle(mt_aim), end, 4);
        draw::circle(surf, {159, 232, 255}, {double(to_int(end.x)), double(to_int(end.y))}, 24, 3);
    }
    for (const BoomRecord& b : mt_booms) {
        // k is the ring's age, so the radius grows from 14 when new (t 20) to 52 in its last frame
        // (t 1). The 20 must match the starting t given to new rings, or they start at another
        // size.
        const int k = 20 - b.t;
        const int r = 14 + 2 * k;
        const Vec2 centre{double(to_int(b.x)), double(to_int(b.y))};
        draw::circle(surf, {255, 209, 102}, centre, r, 3);
        draw::circle(surf, {255, 106, 61}, centre, to_int(r * 0.55));
    }
    // Everything above is drawn behind the intro card too; the HUD and result panels wait until it
    // has gone.
    if (intro_t > 0) return;

    draw_mt_hud(surf);
    if (mt_state == PlayState::win) {
        draw_result_panel(surf, "挡住 10 波流星雨! 你是月球神射手!",
                          "得分 " + std::to_string(mt_score) + "    空格/点击进入无尽模式", C_GREEN, WIN_TIP);
    } else if (mt_state == PlayState::over) {
        // mt_drop_meteors ends the run before it raises mt_wave, so the wave that took the last
        // life is not counted as survived.
        draw_result_panel(surf, "观光车被流星雨砸坏了…",
                          "撑过 " + std::to_string(mt_wave) + " 波   得分 " + std::to_string(mt_score),
                          C_RED);
    }
}
