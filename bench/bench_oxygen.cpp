// A frame of the oxygen mode's choice: the wall waits, both buttons and the gauges show, and the
// effects of the last choice are still in flight.
#include <benchmark/benchmark.h>

#include <memory>

#include "frame/game.hpp"
#include "kit/random.hpp"

namespace {

Game& game() {
    static std::unique_ptr<Game> g = [] {
        auto made = std::make_unique<Game>();
        made->boot_phase.reset();
        return made;
    }();
    return *g;
}

void choosing(Game& g) {
    rng::seed(5);
    g.start_oxygen();
    g.intro_t = 0;
    while (g.ox_phase != OxPhase::choose) g.update_oxygen();
    g.ox_ob = OxObstacle::gap;
    g.ox_choose('A');  // a wrong jump: shake, flash, particles and a floating text
    g.ox_ob = OxObstacle::wall;
    g.ox_ob_x = Game::OX_STOP_X;
    g.ox_phase = OxPhase::choose;
}

// The mode's own share: its update and its screen.
void BM_OxygenChoiceUpdateAndScreen(benchmark::State& state) {
    Game& g = game();
    choosing(g);
    for (auto _ : state) {
        g.update_oxygen();
        g.draw_oxygen(g.screen, 0, 0);
        benchmark::DoNotOptimize(g.screen.pixels());
    }
}
BENCHMARK(BM_OxygenChoiceUpdateAndScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole frame the player sees: Game::update and Game::draw (which presents).
void BM_OxygenChoiceFrame(benchmark::State& state) {
    Game& g = game();
    choosing(g);
    for (auto _ : state) {
        g.update();
        g.draw();
        benchmark::DoNotOptimize(g.screen.pixels());
    }
}
BENCHMARK(BM_OxygenChoiceFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
