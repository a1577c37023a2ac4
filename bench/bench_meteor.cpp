// A busy frame of the meteor mode: a double wave, fake meteors and explosions, with the particles
// of a hit in flight. The scene is put back before every iteration so each one draws the same frame.
#include <vector>

#include "bench_support.hpp"

namespace {

constexpr ModeFrame METEOR{&Game::update_meteor, &Game::draw_meteor};

struct Scene {
    std::vector<MeteorRecord> meteors;
    std::vector<FakeMeteorRecord> fakes;
    std::vector<BoomRecord> booms;
    std::vector<ParticleRecord> parts;
};

Scene busy_scene(Game& g) {
    g.meteor_go_endless();
    g.mt_wave = 15;
    g.mt_meteors = {{double(Game::LANE_L), 120.0, Side::left}, {double(Game::LANE_R), 300.0, Side::right}};
    g.mt_fakes = {{200.0, 80.0, 3.4, 1.5}, {700.0, 200.0, -3.4, 2.0}, {1100.0, 40.0, -3.4, 1.3}};
    g.mt_fire(1);  // a hit: beam, ring and particles
    g.mt_meteors.insert(g.mt_meteors.begin(), {double(Game::LANE_L), 120.0, Side::left});
    g.mt_booms.push_back({1040.0, 540.0, 12});
    g.mt_booms.push_back({600.0, 250.0, 4});
    g.mt_cool = 20;
    return {g.mt_meteors, g.mt_fakes, g.mt_booms, g.parts.items};
}

void restore(Game& g, const Scene& s) {
    g.mt_meteors = s.meteors;
    g.mt_fakes = s.fakes;
    g.mt_booms = s.booms;
    g.parts.items = s.parts;
    g.mt_cool = 20;
    g.mt_beam_t = 10;
    g.mt_aim_t = 20;
    g.mt_msg_t = 30;
    g.mt_state = PlayState::play;
    g.mt_booming = false;
}

void measure_busy_frames(benchmark::State& state, Share share) {
    Game& g = bench_start(&Game::start_meteor, 5);
    const Scene scene = busy_scene(g);
    measure_frames(state, g, METEOR, share, [&scene](Game& game) { restore(game, scene); });
}

void BM_MeteorUpdateAndScreen(benchmark::State& state) { measure_busy_frames(state, Share::mode_only); }
BENCHMARK(BM_MeteorUpdateAndScreen)->Apply(in_ms_five_times);

void BM_MeteorFrame(benchmark::State& state) { measure_busy_frames(state, Share::whole_frame); }
BENCHMARK(BM_MeteorFrame)->Apply(in_ms_five_times);

}  // namespace
