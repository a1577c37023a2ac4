// A frame of the alien mode with a card shown: the saucer, both panels, the card with its buttons,
// and the message and particles of the verdict just given.
#include "bench_support.hpp"

namespace {

constexpr ModeFrame ALIEN{&Game::update_alien, &Game::draw_alien};

Game& judging() {
    Game& g = bench_start(&Game::start_alien, 5);
    g.al_choose(1);  // a message and particles in flight
    return g;
}

void keep_message(Game& g) { g.al_msg_t = 40; }

void BM_AlienCardUpdateAndScreen(benchmark::State& state) {
    measure_frames(state, judging(), ALIEN, Share::mode_only, keep_message);
}
BENCHMARK(BM_AlienCardUpdateAndScreen)->Apply(in_ms_five_times);

void BM_AlienCardFrame(benchmark::State& state) {
    measure_frames(state, judging(), ALIEN, Share::whole_frame, keep_message);
}
BENCHMARK(BM_AlienCardFrame)->Apply(in_ms_five_times);

}  // namespace
