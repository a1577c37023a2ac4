// The fullscreen present's linear scaler on a 1280x720 frame to a 1920x1080 desktop (and a smaller
// window), beside SDL_SoftStretchLinear on the same pixels. BM_ScaleRatio times both the same way
// in one run and reports how they compare.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.hpp"
#include "kit/config.hpp"
#include "kit/pixel_rows.hpp"
#include "kit/scale.hpp"

namespace {

// One source frame and one output buffer for both scalers. sdl_in and sdl_out are views of frame
// and out, so out must not be resized while they exist.
struct Stretch {
    Surface frame = Surface(W, H, Surface::opaque);
    int out_w, out_h;
    std::vector<uint32_t> out;
    SDL_Surface* sdl_in = nullptr;
    SDL_Surface* sdl_out = nullptr;
    LinearScaler scaler;

    Stretch(int w, int h) : out_w(w), out_h(h), out(std::size_t(w) * h) {
        std::mt19937 gen(2087);
        uint32_t* p = frame.mutable_pixels();
        // The noise has its alpha forced to 255, as an opaque frame needs.
        for (int i = 0; i < W * H; ++i) p[i] = gen() | 0xFF000000u;
        sdl_in = SDL_CreateRGBSurfaceWithFormatFrom(p, W, H, 32, W * 4, SDL_PIXELFORMAT_ARGB8888);
        sdl_out = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    }
    ~Stretch() {
        // Only the views are freed here; frame and out release their own pixels afterwards.
        SDL_FreeSurface(sdl_in);
        SDL_FreeSurface(sdl_out);
    }
    void ours() {
        scaler.scale(frame, out.data(), out_w, out_h, out_w);
        benchmark::ClobberMemory();
    }
    void sdl() {
        // Null rectangles mean the whole of each surface. SDL's linear stretch needs both in the
        // same 32-bit format, which the constructor gives them.
        SDL_SoftStretchLinear(sdl_in, nullptr, sdl_out, nullptr);
        benchmark::ClobberMemory();
    }
};

Stretch& desktop() {
    static Stretch s(1920, 1080);
    return s;
}

void BM_ScaleToDesktopOurs(benchmark::State& state) {
    // The argument picks the highest instruction set the scaler may use. The limit outlasts this
    // call, so it is raised to avx512 again after the loop for the benchmarks that follow.
    pixel_rows::limit_simd(pixel_rows::Simd(state.range(0)));
    for (auto _ : state) desktop().ours();
    pixel_rows::limit_simd(pixel_rows::Simd::avx512);
}
void BM_ScaleToDesktopSdl(benchmark::State& state) {
    for (auto _ : state) desktop().sdl();
}
// About 0.78 of the frame in both directions, so this one shrinks where the desktop case enlarges.
void BM_ScaleToSmallWindowOurs(benchmark::State& state) {
    static Stretch s(1000, 562);
    for (auto _ : state) s.ours();
}

// DenseRange registers three runs, with arguments 0, 1 and 2, one for each Simd value cast from
// them.
BENCHMARK(BM_ScaleToDesktopOurs)->DenseRange(0, 2)->ArgName("simd")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleToDesktopSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleToSmallWindowOurs)->Unit(benchmark::kMillisecond);

// Milliseconds of each, and how many times faster than SDL_SoftStretchLinear ours is at each
// instruction set (above 1: faster).
void BM_ScaleRatio(benchmark::State& state) {
    const std::pair<pixel_rows::Simd, const char*> levels[] = {
        {pixel_rows::Simd::avx512, "avx512"}, {pixel_rows::Simd::avx2, "avx2"}, {pixel_rows::Simd::sse2, "sse2"}};
    for (auto _ : state) {
        // SDL is timed once per iteration, and all three levels are divided into that same figure.
        const double sdl = best_time(desktop(), &Stretch::sdl);
        state.counters["sdl_ms"] = sdl * 1e3;
        for (auto [level, name] : levels) {
            pixel_rows::limit_simd(level);
            const double ours = best_time(desktop(), &Stretch::ours);
            // best_time returns seconds, so 0.002 shows as 2 ms; against SDL at 6 ms the ratio is
            // 3. Each iteration overwrites the counters, so the last one is reported.
            state.counters[std::string(name) + "_ms"] = ours * 1e3;
            state.counters[std::string("sdl_over_") + name] = sdl / ours;
        }
        pixel_rows::limit_simd(pixel_rows::Simd::avx512);
    }
}
BENCHMARK(BM_ScaleRatio)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
