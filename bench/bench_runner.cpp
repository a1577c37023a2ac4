// Frames of the runner mode: driving with the boost on and obstacles and pickups on screen, jumping
// all the time (the rover's tilt and its headlight's angle change every frame), the quiz panel, and
// a supernova at its most expensive age (flash, disc and ring all drawn).
#include "bench_support.hpp"

namespace {

constexpr ModeFrame RUNNER{&Game::update_runner, &Game::draw_runner};

// A run some way in with the boost held, the world laid out ahead, never ending while measured.
Game& driving() {
    Game& g = bench_game();
    g.boost_held = [] { return true; };
    bench_start(&Game::start_runner, 9);
    g.iframes = 1'000'000;
    for (int i = 0; i < 400; ++i) g.update();
    return g;
}

void keep_running(Game& g) {
    g.oxy = 100;
    g.fuel = 100;
    g.iframes = 1'000'000;
}

// Measured as the mode's own share, the frame's clock still advances, and the particles that
// only the frame's layers would age are dropped.
void frame_stand_in(Game& g, Share share) {
    if (share != Share::mode_only) return;
    g.t += 1;
    g.parts.items.clear();
}

void BM_RunnerBoost(benchmark::State& state) {
    const Share share = Share(state.range(0));
    Game& g = driving();
    measure_frames(state, g, RUNNER, share, [share](Game& game) {
        keep_running(game);
        game.q_done = int(game.qs.size());  // no station stops the drive
        frame_stand_in(game, share);
    });
    state.counters["obstacles"] = double(g.obs.size());
    state.counters["pickups"] = double(g.items.size());
}

// A jump each time the rover lands, as bench/window_cpu.sh plays it.
void BM_RunnerJumping(benchmark::State& state) {
    const Share share = Share(state.range(0));
    Game& g = driving();
    measure_frames(state, g, RUNNER, share, [share](Game& game) {
        keep_running(game);
        game.q_done = int(game.qs.size());
        if (game.py >= GY - 1) game.runner_jump();
        frame_stand_in(game, share);
    });
}

void BM_RunnerQuiz(benchmark::State& state) {
    const Share share = Share(state.range(0));
    Game& g = driving();
    g.rstate = RunnerState::quiz;
    g.q_fb = 0;
    measure_frames(state, g, RUNNER, share, [share](Game& game) {
        game.q_time = 1200;
        frame_stand_in(game, share);
    });
}

void BM_RunnerSupernova(benchmark::State& state) {
    const Share share = Share(state.range(0));
    Game& g = driving();
    g.runner_go_endless();
    measure_frames(state, g, RUNNER, share, [share](Game& game) {
        keep_running(game);
        game.sn = SupernovaRecord{.x = 640, .y = 120, .r = 45, .t = 4, .shook = true};
        frame_stand_in(game, share);
    });  // each frame ages it to t 5: the flash, the disc and the ring
}

// Argument 0 measures the mode's own share, 1 the whole frame.
void both_shares(benchmark::internal::Benchmark* b) {
    b->Arg(int(Share::mode_only))->Arg(int(Share::whole_frame));
    in_ms_five_times(b);
}
BENCHMARK(BM_RunnerBoost)->Apply(both_shares);
BENCHMARK(BM_RunnerJumping)->Apply(both_shares);
BENCHMARK(BM_RunnerQuiz)->Apply(both_shares);
BENCHMARK(BM_RunnerSupernova)->Apply(both_shares);

}  // namespace
