// A frame of the oxygen mode's choice: the wall waits, both buttons and the gauges show, and the
// effects of the last choice are still in flight.
#include "bench_support.hpp"

namespace {

constexpr ModeFrame OXYGEN{&Game::update_oxygen, &Game::draw_oxygen};

Game& choosing() {
    Game& g = bench_start(&Game::start_oxygen, 5);
    while (g.ox_phase != OxPhase::choose) g.update_oxygen();
    g.ox_ob = OxObstacle::gap;
    g.ox_choose('A');  // a wrong jump: shake, flash, particles and a floating text
    g.ox_ob = OxObstacle::wall;
    g.ox_ob_x = Game::OX_STOP_X;
    g.ox_phase = OxPhase::choose;
    return g;
}

void choice_stays_due(Game&) {}  // the wall waits for a choice that never comes

void BM_OxygenChoiceUpdateAndScreen(benchmark::State& state) {
    measure_frames(state, choosing(), OXYGEN, Share::mode_only, choice_stays_due);
}
BENCHMARK(BM_OxygenChoiceUpdateAndScreen)->Apply(in_ms_five_times);

void BM_OxygenChoiceFrame(benchmark::State& state) {
    measure_frames(state, choosing(), OXYGEN, Share::whole_frame, choice_stays_due);
}
BENCHMARK(BM_OxygenChoiceFrame)->Apply(in_ms_five_times);

}  // namespace
