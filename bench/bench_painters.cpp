// The sprite painters, the headlight beam above all: a cone as large as the frame blended every
// frame the rover drives with its light on. The plain way (clear a 960 x 1180 layer, paint the cone
// on it, blit it whole) is measured beside the painter so the gain stays visible.
#include <benchmark/benchmark.h>

#include "kit/config.hpp"
#include "kit/panels.hpp"
#include "kit/random.hpp"
#include "scene/painters.hpp"

namespace {

Surface frame() {
    Surface s(W, H, Surface::opaque);
    s.fill(C_SKY_HOR);
    return s;
}

// The angles a jumping rover's beam takes on consecutive frames: every frame a new one.
double swaying_angle(int64_t i) { return -0.3 + 0.001 * double(i % 600); }

void BM_BeamFullLayer(benchmark::State& state) {
    Surface target = frame();
    Surface layer(960, 1180, Surface::layer);
    int64_t i = 0;
    for (auto _ : state) {
        layer.fill({0, 0, 0, 0});
        paint_beam_cone(layer, swaying_angle(i++));
        target.blit(layer, 376, 516 - BEAM_CY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BeamFullLayer)->Unit(benchmark::kMicrosecond);

void BM_BeamNewAngleEachFrame(benchmark::State& state) {
    Surface target = frame();
    int64_t i = 0;
    for (auto _ : state) {
        draw_beam(target, 376, 516, swaying_angle(i++));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BeamNewAngleEachFrame)->Unit(benchmark::kMicrosecond);

void BM_BeamLevelDriving(benchmark::State& state) {
    Surface target = frame();
    for (auto _ : state) {
        draw_beam(target, 376, 516, 0.0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BeamLevelDriving)->Unit(benchmark::kMicrosecond);

void BM_RoverWithFlameAndBeam(benchmark::State& state) {
    Surface target = frame();
    rng::seed(3);
    for (auto _ : state) {
        draw_rover(target, PX, GY, 0.0, 0, 0.0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoverWithFlameAndBeam)->Unit(benchmark::kMicrosecond);

void BM_RoverWithoutBeam(benchmark::State& state) {
    Surface target = frame();
    rng::seed(3);
    for (auto _ : state) {
        draw_rover(target, PX, GY, 0.1, 0, 0.0, {.beam_on = false, .spin = 0.5});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoverWithoutBeam)->Unit(benchmark::kMicrosecond);

void BM_ObstacleRow(benchmark::State& state) {
    Surface target = frame();
    const Surface glow = radial_glow(90, C_CYAN);
    const ObstacleRecord row[] = {{.x = 100, .kind = "crater"}, {.x = 300, .kind = "rock"},
                                  {.x = 500, .kind = "bigrock"}, {.x = 700, .kind = "burn"},
                                  {.x = 900, .kind = "bottle", .y0 = 380}, {.x = 1100, .kind = "kit", .y0 = 420}};
    int t = 0;
    for (auto _ : state) {
        for (const ObstacleRecord& ob : row) draw_obstacle(target, ob, 0, t, glow);
        ++t;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ObstacleRow)->Unit(benchmark::kMicrosecond);

}  // namespace
