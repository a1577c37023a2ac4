// Frames of the runner mode: driving with the boost on and obstacles and pickups on screen, the
// quiz panel, and a supernova at its most expensive age (flash, disc and ring all drawn).
#include <benchmark/benchmark.h>

#include <memory>

#include "frame/game.hpp"
#include "kit/random.hpp"

namespace {

Game& game() {
    static std::unique_ptr<Game> g = [] {
        auto made = std::make_unique<Game>();
        made->boot_phase.reset();
        made->boost_held = [] { return true; };
        return made;
    }();
    return *g;
}

// A run some way in, the world laid out ahead, never ending while measured.
void driving(Game& g) {
    rng::seed(9);
    g.start_runner();
    g.intro_t = 0;
    g.iframes = 1'000'000;
    for (int i = 0; i < 400; ++i) g.update();
}

void keep_running(Game& g) {
    g.oxy = 100;
    g.fuel = 100;
    g.iframes = 1'000'000;
}

// One measured frame: the mode's own share (its update and screen), or the whole frame as the
// player sees it (Game::update and Game::draw, which presents).
enum Share { mode_only, whole_frame };
void one_frame(Game& g, Share share) {
    if (share == whole_frame) {
        g.update();
        g.draw();
    } else {
        g.t += 1;
        g.parts.items.clear();  // the frame's layers are not advanced here
        g.update_runner();
        g.draw_runner(g.screen, 0, 0);
    }
    benchmark::DoNotOptimize(g.screen.pixels());
}

void BM_RunnerBoost(benchmark::State& state) {
    Game& g = game();
    driving(g);
    for (auto _ : state) {
        keep_running(g);
        g.q_done = int(g.qs.size());  // no station stops the drive
        one_frame(g, Share(state.range(0)));
    }
    state.counters["obstacles"] = double(g.obs.size());
    state.counters["pickups"] = double(g.items.size());
}
BENCHMARK(BM_RunnerBoost)->Arg(mode_only)->Arg(whole_frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunnerQuiz(benchmark::State& state) {
    Game& g = game();
    driving(g);
    g.rstate = RunnerState::quiz;
    g.q_fb = 0;
    for (auto _ : state) {
        g.q_time = 1200;
        one_frame(g, Share(state.range(0)));
    }
}
BENCHMARK(BM_RunnerQuiz)->Arg(mode_only)->Arg(whole_frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunnerSupernova(benchmark::State& state) {
    Game& g = game();
    driving(g);
    g.runner_go_endless();
    for (auto _ : state) {
        keep_running(g);
        g.sn = SupernovaRecord{.x = 640, .y = 120, .r = 45, .t = 4, .shook = true};
        one_frame(g, Share(state.range(0)));  // ages it to t 5: the flash, the disc and the ring
    }
}
BENCHMARK(BM_RunnerSupernova)->Arg(mode_only)->Arg(whole_frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
