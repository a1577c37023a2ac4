// Meteor mode: the run's start, the waves and the rear turret.
#include <algorithm>
#include <array>
#include <cmath>

#include "frame/game.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"

namespace {

constexpr int COOL_FRAMES = 26;  // after a wasted shot or a fake hit
constexpr int AIM_FRAMES = 26;
// Shorter than AIM_FRAMES, so after a single shot the barrel does not swing back upright while its
// beam is still drawn.
constexpr int BEAM_FRAMES = 14;
constexpr int PAUSE_FRAMES = 18;
constexpr double FAKE_REACH = 140.0;  // how far from the lane a shot still finds a fake

double lane_x(Side side) { return side == Side::left ? Game::LANE_L : Game::LANE_R; }

}  // namespace

void Game::meteor_reset() {
    mt_lives = 3;
    mt_wave = 0;
    mt_score = 0;
    mt_state = PlayState::play;
    mt_endless = false;
    mt_meteors.clear();
    mt_booms.clear();
    mt_fakes.clear();
    mt_cool = 0;
    mt_beam.reset();
    mt_beam_t = 0;
    mt_aim.reset();
    mt_aim_t = 0;
    mt_msg.clear();
    mt_msg_t = 0;
    mt_booming = false;
    mt_phase_boom = PAUSE_FRAMES;
    // Comes last because mt_spawn reads mt_endless and mt_wave, which must already hold the new
    // run's values.
    mt_spawn();
}

void Game::start_meteor() {
    meteor_reset();
    mode = Mode::meteor;
    set_intro("模 式 四 · 流 星 雨 大 逃 杀", "转动车尾炮塔 · 挡住 10 波流星雨", C_ORANGE);
}

void Game::mt_say(std::string_view text, int frames) {
    // There is one message slot: a new text replaces the old one at once, so the later of two
    // calls wins.
    mt_msg = text;
    mt_msg_t = frames;
}

void Game::mt_spawn() {
    // The chance is drawn only when the wave count leaves the question open.
    bool twin = false;
    // mt_wave counts finished waves. In the endless run 12, 15 and 18 always bring a twin; 13 and
    // 14 bring one with a chance of 0.3.
    if (mt_endless && mt_wave >= 12) {
        if (py_mod(mt_wave, 3) == 0) {
            twin = true;
        } else {
            twin = rng::random() < 0.3;
        }
    }
    if (twin) {
        // Both start level and fall at the same speed, so if neither is shot they land in the same
        // update and cost two lives.
        mt_meteors = {{double(LANE_L), -80.0, Side::left}, {double(LANE_R), -80.0, Side::right}};
        mt_say("双陨石同落! 左右都要打!", 60);
        return;
    }
    static constexpr std::array<Side, 2> sides{Side::left, Side::right};
    const Side side = rng::choice(std::span<const Side>(sides));
    mt_meteors = {{lane_x(side), -80.0, side}};
}

void Game::mt_fire(int side) {
    if (mt_state != PlayState::play) return;
    // A shot refused during cooling returns before the aim is set, so the barrel does not turn.
    if (mt_cool > 0) {
        mt_say("炮塔还在冷却, 稍等一下!", 25);
        return;
    }
    // 1 means left; every other value means right.
    const Side want = side == 1 ? Side::left : Side::right;
    mt_aim = want;
    mt_aim_t = AIM_FRAMES;

    // A meteor on the aimed side is hit at any height; a fake is only looked for when there is none.
    auto target = std::find_if(mt_meteors.begin(), mt_meteors.end(),
                               [want](const MeteorRecord& m) { return m.side == want; });
    if (target != mt_meteors.end()) {
        const MeteorRecord hit = *target;
        mt_score += 100;
        mt_booms.push_back({hit.x, hit.y, 20});
        mt_beam = Vec2{hit.x, hit.y};
        mt_beam_t = BEAM_FRAMES;
        parts.spawn(hit.x, hit.y, 16, {C_GOLD, C_ORANGE, C_CYAN},
                    {.speed = {2.0, 7.0}, .life = {18, 32}, .gravity = 0.12});
        mt_meteors.erase(target);
        // The first hit on a twin leaves the other falling, so the wave counts only once the list
        // is empty. mt_end_pause later decides between a win and the next spawn.
        if (mt_meteors.empty()) {
            mt_wave += 1;
            mt_phase_boom = PAUSE_FRAMES;
            mt_booming = true;
        }
        // A hit leaves mt_cool at 0, so the second meteor of a twin can be shot straight away.
        return;
    }

    const double lane = lane_x(want);
    auto fake = std::find_if(mt_fakes.begin(), mt_fakes.end(), [lane](const FakeMeteorRecord& f) {
        // Only the horizontal distance counts, at any height: a fake 139 from the lane is found,
        // one at 140 is not. The oldest fake within reach is taken, since new ones are appended at
        // the end.
        return std::abs(f.x - lane) < FAKE_REACH;
    });
    mt_cool = COOL_FRAMES;
    if (fake != mt_fakes.end()) {
        // Copied before the erase, because the particles below still need its position.
        const FakeMeteorRecord gone = *fake;
        mt_fakes.erase(fake);
        parts.spawn(gone.x, gone.y, 12, {C_PURPLE, Color{230, 215, 255}},
                    {.speed = {1.5, 5.0}, .life = {16, 28}, .gravity = 0.05});
        mt_say("打中假陨石! 它砸不下来, 但炮塔热了", 34);
    } else {
        mt_say("那边没有陨石! 炮塔冷却中…", 32);
    }
}

// Wave count and score carry on from the run so far; the lives are raised to 3 if fewer are left.
void Game::meteor_go_endless() {
    mt_endless = true;
    mt_state = PlayState::play;
    mt_lives = std::max(3, mt_lives);
    mt_booming = false;
    mt_booms.clear();
    mt_fakes.clear();
    mt_cool = 0;
    // mt_spawn needs mt_endless already set. Its twin warning would hide the greeting, so the
    // greeting is said after it.
    mt_spawn();
    mt_say("无尽模式! 陨石越来越快, 还会出现双陨石与假陨石", 120);
}
