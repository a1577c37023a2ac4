// Meteor mode, one frame: timers, rings and fakes always; the pause, new fakes and the fall in play.
#include <algorithm>
#include <string>

#include "frame/game.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"

namespace {

constexpr int WAVES_TO_WIN = 10;
constexpr double LANDING_Y = GY - 24;
constexpr double FAKE_FLOOR = GY - 20;

// Counts a timer down; true on the frame it reaches 0.
bool tick(int& frames) {
    // A timer already at 0 gives false, so the caller's reset runs once and not in every idle
    // frame.
    if (frames <= 0) return false;
    frames -= 1;
    return frames == 0;
}

}  // namespace

// The normal run keeps one speed. In the endless run each wave beyond 10 adds 0.12: wave count 10
// gives 2.6, 20 gives 3.8, and from 39 on the cap of 6.0 holds.
double Game::mt_fall_speed() const {
    if (!mt_endless) return 2.6;
    return std::min(6.0, 2.6 + (mt_wave - 10) * 0.12);
}

void Game::update_meteor() {
    if (mt_cool > 0) mt_cool -= 1;
    // Dropping the aim turns the barrel upright again.
    if (tick(mt_aim_t)) mt_aim.reset();
    if (mt_msg_t > 0) mt_msg_t -= 1;
    if (tick(mt_beam_t)) mt_beam.reset();

    // Survivors are gathered in a new list, so nothing is erased from the list being walked. A
    // ring at t 1 falls to 0 here and is left out.
    std::vector<BoomRecord> active_booms;
    for (BoomRecord b : mt_booms) {
        b.t -= 1;
        if (b.t > 0) active_booms.push_back(b);
    }
    mt_booms = std::move(active_booms);

    std::vector<FakeMeteorRecord> active_fakes;
    for (FakeMeteorRecord f : mt_fakes) {
        f.x += f.vx;
        f.y += f.vy;
        // Fakes enter 50 beyond an edge, so the margin of 100 keeps a new one alive until it
        // drifts in; it ends past the far margin or near the ground.
        if (-100 <= f.x && f.x <= W + 100 && f.y <= FAKE_FLOOR) active_fakes.push_back(f);
    }
    mt_fakes = std::move(active_fakes);

    // After a win or a loss the effects above still play out, while meteors, waves and new fakes
    // stand still.
    if (mt_state != PlayState::play) return;
    if (mt_booming) {
        // Nothing falls during the pause, nor in the update that ends it.
        mt_phase_boom -= 1;
        if (mt_phase_boom <= 0) mt_end_pause();
        return;
    }
    mt_maybe_add_fake();
    mt_drop_meteors();
}

void Game::mt_end_pause() {
    mt_booming = false;
    // Waves that landed are counted as well, so a win means outlasting ten waves, not shooting
    // them all down.
    if (mt_wave >= WAVES_TO_WIN && !mt_endless) {
        mt_state = PlayState::win;
        best.meteor = std::max(best.meteor, mt_score);
        return;
    }
    // Every tenth wave gives a life back, up to 3. The message comes before mt_spawn, so a twin
    // warning replaces it, as at wave 30, which is also a multiple of three.
    if (mt_endless && mt_wave > 0 && py_mod(mt_wave, 10) == 0) {
        mt_lives = std::min(3, mt_lives + 1);
        mt_say("第 " + std::to_string(mt_wave) + " 波达成! 补给一条生命", 50);
    }
    mt_spawn();
}

void Game::mt_maybe_add_fake() {
    if (mt_wave < 2) return;
    const int roll = rng::randint(1, 1000);
    // Seven of the numbers from 1 to 1000 let a fake in, tried once per falling frame after two
    // finished waves.
    if (roll > 7) return;
    const bool from_left = rng::randint(1, 2) == 1;
    const double y = rng::uniform(-20, 150);
    const double vy = rng::uniform(1.2, 2.2);
    mt_fakes.push_back({from_left ? -50.0 : W + 50.0, y, from_left ? 3.4 : -3.4, vy});
}

void Game::mt_drop_meteors() {
    const double spd = mt_fall_speed();
    bool landed = false;
    std::vector<MeteorRecord> active_meteors;
    // Walked by index because the losing branch needs the position to carry over the meteors not
    // yet moved.
    for (std::size_t i = 0; i < mt_meteors.size(); ++i) {
        MeteorRecord& m = mt_meteors[i];
        m.y += spd;
        if (m.y < LANDING_Y) {
            active_meteors.push_back(m);
            continue;
        }
        mt_booms.push_back({m.x, GY - 20.0, 20});
        parts.spawn(m.x, GY - 40, 16, {C_ORANGE, C_RED, C_GOLD},
                    {.speed = {2.0, 8.0}, .life = {18, 32}, .gravity = 0.16});
        mt_lives -= 1;
        shake = 14;
        flash = 12;
        mt_say("陨石落地! 生命 -1", 34);
        landed = true;
        if (mt_lives <= 0) {
            // The run ends here: the meteors not yet moved this frame stay where they were.
            mt_state = PlayState::over;
            best.meteor = std::max(best.meteor, mt_score);
            active_meteors.insert(active_meteors.end(), mt_meteors.begin() + std::ptrdiff_t(i) + 1,
                                  mt_meteors.end());
            mt_meteors = std::move(active_meteors);
            return;
        }
    }
    mt_meteors = std::move(active_meteors);
    // A wave ended by a shot was counted in mt_fire; this counts one whose last meteor landed.
    // With one twin shot and the other landed, the wave is counted once, here.
    if (landed && mt_meteors.empty()) {
        mt_wave += 1;
        mt_booming = true;
        // The same length as PAUSE_FRAMES in the meteor rules; change both together to keep the
        // pauses equal.
        mt_phase_boom = 18;
    }
}
