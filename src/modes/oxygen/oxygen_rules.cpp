// Oxygen mode rules: one wall or gap at a time rolls in, waits for A (jump) or B (detour), then
// slides away. Every choice costs oxygen and earns distance; 800 m wins, an empty tank loses.
#include <algorithm>
#include <array>
#include <cmath>

#include "frame/game.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"

namespace {

constexpr std::array<OxObstacle, 2> OBSTACLES{OxObstacle::wall, OxObstacle::gap};

// What one choice does: oxygen taken, metres gained, and how far the obstacle slides per frame
// afterwards.
struct Outcome {
    double oxygen_cost;
    double metres;
    double pass_speed;
};
// Ten right jumps make 800 m for 60 oxygen; fourteen right detours make 840 m for 42. From a full
// tank the seventh wrong choice in a row ends the run, after 140 m.
constexpr Outcome RIGHT_JUMP{6, 80, 26.0};
constexpr Outcome RIGHT_DETOUR{3, 60, 18.0};
constexpr Outcome WRONG{15, 20, 12.0};

constexpr Vec2 EFFECT_AT{PX + 40, GY};
constexpr Vec2 FLOAT_AT{PX + 60, GY - 150};

}  // namespace

void Game::ox_new_obstacle() {
    ox_ob = rng::choice(std::span<const OxObstacle>(OBSTACLES));
    ox_ob_x = OX_START_X;
    ox_phase = OxPhase::approach;
}

void Game::oxygen_reset() {
    oxstate = PlayState::play;
    ox_oxy = 100.0;
    ox_dist = 0.0;
    ox_scroll = 0.0;
    ox_hop = 0;
    ox_btns.clear();
    // Placeholder values: the pass phase is entered only through ox_choose, which sets both first.
    ox_pass_spd = 0.0;
    ox_pass_kind = 'A';
    ox_new_obstacle();
}

void Game::start_oxygen() {
    oxygen_reset();
    mode = Mode::oxygen;
    set_intro("模 式 二 · 氧 气 保 卫 战", "高墙要跳 · 裂缝要绕 · 跑满 800 米", C_CYAN);
}

// A loss stores at most the goal, so it never outranks a win.
void Game::ox_store_best(int metres) { best.oxygen = std::max(best.oxygen, std::min(OX_GOAL, metres)); }

void Game::ox_choose(char ans) {
    // Answers count only while the obstacle waits. The phase moves on to pass below, so a second
    // key press for the same obstacle does nothing.
    if (oxstate != PlayState::play || ox_phase != OxPhase::choose) return;
    // Right when both sides agree: A at a wall or B at a gap. Any character other than A is
    // treated as the detour.
    const bool right = (ans == 'A') == (ox_ob == OxObstacle::wall);
    const Outcome& out = !right ? WRONG : ans == 'A' ? RIGHT_JUMP : RIGHT_DETOUR;
    // The floating texts below spell out these costs as fixed words, so a changed Outcome needs
    // its text changed too.
    ox_oxy -= out.oxygen_cost;
    ox_dist += out.metres;
    if (!right) {
        shake = 14;
        flash = 12;
        floats.spawn(FLOAT_AT.x, FLOAT_AT.y, "选错了! 氧气 -15", {.color = C_RED, .life = 60, .size = 22});
        parts.spawn(EFFECT_AT.x, EFFECT_AT.y - 40, 20, {C_ORANGE, C_RED},
                    {.speed = {2, 7}, .life = {18, 30}, .gravity = 0.16});
    } else if (ans == 'A') {
        ox_hop = OX_HOP_T;
        floats.spawn(FLOAT_AT.x, FLOAT_AT.y, "消耗能量跳过! 氧气 -6", {.color = C_CYAN, .life = 60, .size = 22});
        parts.spawn(EFFECT_AT.x, EFFECT_AT.y - 20, 14, {C_CYAN, {220, 250, 255}},
                    {.speed = {1.5, 5}, .life = {16, 28}, .gravity = 0.05});
    } else {
        floats.spawn(FLOAT_AT.x, FLOAT_AT.y, "减速绕开! 氧气 -3", {.color = C_GREEN, .life = 60, .size = 22});
        rings.spawn(EFFECT_AT.x, EFFECT_AT.y, {.color = {200, 230, 240}, .r0 = 10, .r1 = 60, .life = 18, .width = 3});
    }
    // The obstacle slides away after a wrong choice as well, only more slowly; there is no second
    // try.
    ox_phase = OxPhase::pass;
    ox_pass_spd = out.pass_speed;
    ox_pass_kind = ans;
    // An empty tank loses even if this choice reached the goal: with 6 oxygen left, a right jump
    // past 800 m still ends the run, because the win is tested later, in update_oxygen.
    if (ox_oxy <= 0) {
        ox_oxy = 0;
        oxstate = PlayState::over;
        ox_store_best(to_int(ox_dist));
    }
}

void Game::update_oxygen() {
    // The arc plays out even behind the result panel.
    if (ox_hop > 0) --ox_hop;
    if (oxstate != PlayState::play) return;
    switch (ox_phase) {
    case OxPhase::approach:
        // Road and obstacle move by the same amount, so the obstacle seems fixed to the ground.
        ox_scroll += OX_APPROACH_SPD;
        ox_ob_x -= OX_APPROACH_SPD;
        if (ox_ob_x <= OX_STOP_X) {
            // The last step may overshoot, so x is set to the stop exactly and each obstacle waits
            // at the same place.
            ox_ob_x = OX_STOP_X;
            ox_phase = OxPhase::choose;
        }
        break;
    case OxPhase::choose:
        break;  // the obstacle waits; waiting costs nothing
    case OxPhase::pass:
        ox_ob_x -= ox_pass_spd;
        ox_scroll += ox_pass_spd;
        // Only a detour throws up dust, one particle on every third value of t.
        if (ox_pass_kind == 'B' && py_mod(t, 3) == 0) {
            parts.spawn(PX - 70, GY - 6, 1, {{120, 128, 146}, {86, 94, 114}},
                        {.speed = {0.8, 2.6}, .life = {14, 24}, .gravity = 0.05, .spread = 0.7});
        }
        if (ox_ob_x < OX_GONE_X) {
            // The goal is checked once the obstacle is out of sight, so the last one still slides
            // away before the win panel appears.
            if (ox_dist >= OX_GOAL) {
                oxstate = PlayState::win;
                // Stores the goal itself, since ox_dist may have gone past it, for instance to
                // 840.
                ox_store_best(OX_GOAL);
            } else {
                ox_new_obstacle();
            }
        }
        break;
    }
}

int Game::ox_hop_height() const {
    if (ox_hop <= 0) return 0;
    // k runs from 0 to 1 as ox_hop counts down, and the sine makes an arc: 0 at take-off, about
    // 106 at a quarter, 150 halfway, then down again. The double keeps the division from being cut
    // to a whole number.
    const double k = (OX_HOP_T - ox_hop) / double(OX_HOP_T);
    return to_int(std::sin(k * PI) * 150);
}
