// A frame of the alien mode with a card shown: the saucer, both panels, the card with its buttons,
// and the message and particles of the verdict just given.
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

void judging(Game& g) {
    rng::seed(5);
    g.start_alien();
    g.intro_t = 0;
    g.al_choose(1);  // a message and particles in flight
}

// The mode's own share: its update and its screen.
void BM_AlienCardUpdateAndScreen(benchmark::State& state) {
    Game& g = game();
    judging(g);
    for (auto _ : state) {
        g.al_msg_t = 40;
        g.update_alien();
        g.draw_alien(g.screen, 0, 0);
        benchmark::DoNotOptimize(g.screen.pixels());
    }
}
BENCHMARK(BM_AlienCardUpdateAndScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole frame the player sees: Game::update and Game::draw (which presents).
void BM_AlienCardFrame(benchmark::State& state) {
    Game& g = game();
    judging(g);
    for (auto _ : state) {
        g.al_msg_t = 40;
        g.update();
        g.draw();
        benchmark::DoNotOptimize(g.screen.pixels());
    }
}
BENCHMARK(BM_AlienCardFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
