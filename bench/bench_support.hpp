// What the benchmarks share: one Game with the boot story skipped, a quiet start of a mode,
// and the loop that measures the same frame again and again.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "frame/game.hpp"
#include "kit/random.hpp"

// Made once for the whole program; every benchmark draws on it. Frames are not presented: the
// present is measured on its own (BM_Present).
inline Game& bench_game() {
    static std::unique_ptr<Game> g = [] {
        auto made = std::make_unique<Game>();
        made->boot_phase.reset();
        made->present_frames = false;
        return made;
    }();
    return *g;
}

// The mode begun afresh from a seeded generator with its intro card over. What an earlier
// benchmark left in the frame's clock, banner, shake, flash or effects is cleared, so each one
// measures only the scene it sets up.
inline Game& bench_start(void (Game::*start)(), uint64_t seed) {
    Game& g = bench_game();
    rng::seed(seed);
    (g.*start)();
    g.intro_t = 0;
    g.t = 0;
    g.msg_t = 0;
    g.shake = 0;
    g.flash = 0;
    g.parts.items.clear();
    g.floats.items.clear();
    g.rings.items.clear();
    return g;
}

// A mode's own update and screen.
struct ModeFrame {
    void (Game::*update)();
    void (Game::*draw)(Surface&, int, int);
};

// How much of a frame one measurement takes.
enum class Share {
    mode_only,    // the mode's own update and screen, without the frame's layers
    whole_frame,  // Game::update and Game::draw: the frame the player sees, present apart
};

// Measures one frame per iteration; before each, prepare(g) puts back what the frame starts from.
template <class Prepare>
void measure_frames(benchmark::State& state, Game& g, ModeFrame mode, Share share, Prepare prepare) {
    for (auto _ : state) {
        prepare(g);
        if (share == Share::whole_frame) {
            g.update();
            g.draw();
        } else {
            (g.*mode.update)();
            (g.*mode.draw)(g.screen, 0, 0);
        }
        benchmark::DoNotOptimize(g.screen.pixels());
    }
}

// Frames take milliseconds; five repetitions show how much a figure varies.
inline void in_ms_five_times(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The fastest of several timed runs of one operation of `subject`, in seconds: the ratio
// benchmarks time two contenders the same way in one run.
template <class Subject>
double best_time(Subject& subject, void (Subject::*op)(), int runs = 15) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        (subject.*op)();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}
