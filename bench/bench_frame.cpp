// Whole frames of the game frame's own screens: update plus draw, with the present measured apart.
#include "bench_support.hpp"

namespace {

// Each screen is set up again before every measured frame, so every iteration draws the same one.
void boot_title(Game& g) {
    g.to_menu();
    g.boot_phase = BootPhase::title;
    g.boot_t = 100;
}
void menu(Game& g) {
    g.to_menu();
    g.boot_phase.reset();
    g.best.runner = {1230, 118};
    g.best.oxygen = 340;
}
void menu_egg_falling(Game& g) {
    menu(g);
    g.egg_car = MenuHopRecord{.phase = HopPhase::fall, .y = 200, .t = 40, .dur = 126};
    g.egg_serpent = SerpentRecord{.x = 640, .y = 200, .speed = (H + 172) / 300.0};
    g.egg_cool = 1700;
    g.shake = 40;
}
void intro_card(Game& g) {
    g.boot_phase.reset();
    g.start_oxygen();
    g.intro_t = 60;
}
void flash_frame(Game& g) {
    g.boot_phase.reset();
    g.start_alien();
    g.intro_t = 0;
    g.flash = 14;
}

void BM_Frame(benchmark::State& state, void (*setup)(Game&)) {
    Game& g = bench_game();
    rng::seed(3);
    for (auto _ : state) {
        state.PauseTiming();
        setup(g);
        state.ResumeTiming();
        g.update();
        g.draw();
    }
}

void BM_Present(benchmark::State& state) {
    Game& g = bench_game();
    menu(g);
    g.draw();
    for (auto _ : state) g.display->present(g.screen);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Frame, boot_title, boot_title)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, menu, menu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, menu_egg_falling, menu_egg_falling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, intro_card, intro_card)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, flash, flash_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Present)->Unit(benchmark::kMillisecond);
