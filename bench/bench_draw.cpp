// The drawing layer's hot paths on full 1280x720 frames, beside SDL's own blitter and a memcpy.
// BM_BlitRatios times each contender the same way in one run and reports how they compare.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "bench_support.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"

namespace {

// A layer whose alpha runs through every value in no order (a worst case for branchy blenders).
Surface noisy_layer() {
    // The fixed seed makes every run start from the same pixels, so figures from two runs can be
    // compared.
    Surface s(W, H, Surface::layer);
    std::mt19937 gen(2087);
    uint32_t* p = s.mutable_pixels();
    for (int i = 0; i < W * H; ++i) p[i] = gen();
    return s;
}

// Since noisy_layer seeds its generator afresh, a target holds the same noise as the source. An
// opaque target has its alpha forced to 255 by the OR (0x12345678 becomes 0xFF345678), while a
// layer keeps the random alpha.
Surface noisy_target(Surface::Kind kind) {
    Surface s = noisy_layer();
    Surface t(W, H, kind);
    t.fill({0, 0, 0, 0});
    uint32_t* p = t.mutable_pixels();
    for (int i = 0; i < W * H; ++i) p[i] = s.pixels()[i] | (kind == Surface::opaque ? 0xFF000000u : 0u);
    return t;
}

// SDL's view of a Surface's pixels (no copy).
SDL_Surface* sdl_view(Surface& s) {
    // The pitch is in bytes: 1280 pixels of 4 bytes give 5120. SDL does not own pixels handed to
    // it this way, so the Surface must outlive the view and keep its buffer in place.
    return SDL_CreateRGBSurfaceWithFormatFrom(s.mutable_pixels(), s.get_width(), s.get_height(), 32,
                                              s.get_width() * 4, SDL_PIXELFORMAT_ARGB8888);
}

// A full-frame glow: mostly transparent, translucent rings about the centre (what painters blit).
Surface glow_layer() {
    Surface s(W, H, Surface::layer);
    // Radii run 300, 294 and so on down to 6, largest first, so each smaller disc lands on top of
    // the larger ones. The alpha asked for grows inwards: 20 at r 300, 254 at r 66, and from r 60
    // (20 + 240 = 260) the cap holds it at 255.
    for (int r = 300; r > 0; r -= 6) draw::circle(s, C_CYAN.with_alpha(std::min(255, 20 + (300 - r))), {640, 360}, r);
    return s;
}

// The buffers that all the blit contenders share. The SDL surfaces are views of src, opaque_dst
// and glow, so SDL and our blitter read and write the same memory. No operation resets its target,
// so each blit lands on what the one before left there.
struct Frames {
    Surface src = noisy_layer();
    Surface opaque_dst = noisy_target(Surface::opaque);
    Surface layer_dst = noisy_target(Surface::layer);
    Surface glow = glow_layer();
    std::vector<uint32_t> copy_dst = std::vector<uint32_t>(std::size_t(W) * H);
    SDL_Surface* sdl_src = nullptr;
    SDL_Surface* sdl_dst = nullptr;
    SDL_Surface* sdl_glow = nullptr;

    Frames() {
        src.mutable_pixels();
        opaque_dst.mutable_pixels();
        sdl_src = sdl_view(src);
        sdl_dst = sdl_view(opaque_dst);
        sdl_glow = sdl_view(glow);
        // In this mode SDL weighs each source pixel by its alpha instead of copying it. The mode
        // belongs to the source of a blit, so sdl_dst needs none.
        SDL_SetSurfaceBlendMode(sdl_src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceBlendMode(sdl_glow, SDL_BLENDMODE_BLEND);
    }
    ~Frames() {
        // This frees only SDL's descriptors. The pixels go with the Surface members, which are
        // destroyed after this body has run.
        SDL_FreeSurface(sdl_src);
        SDL_FreeSurface(sdl_dst);
        SDL_FreeSurface(sdl_glow);
    }

    void our_blit_onto_layer() { layer_dst.blit(src, 0, 0); }
    void our_blit_onto_opaque() { opaque_dst.blit(src, 0, 0); }
    // The surface alpha is cleared again because src is shared: left at 160, it would carry over
    // into the other blits that read src.
    void our_blit_with_surface_alpha() {
        src.set_alpha(160);
        opaque_dst.blit(src, 0, 0);
        src.set_alpha(std::nullopt);
    }
    void our_glow_onto_opaque() { opaque_dst.blit(glow, 0, 0); }
    void sdl_glow_blend() { SDL_BlitSurface(sdl_glow, nullptr, sdl_dst, nullptr); }
    void our_multiply() { opaque_dst.blit_multiply(src, 0, 0); }
    void sdl_blend() {
        // The alpha mod stays on the surface between calls, so full strength has to be set here in
        // case sdl_blend_alpha_mod ran before and left 160.
        SDL_SetSurfaceAlphaMod(sdl_src, 255);
        SDL_BlitSurface(sdl_src, nullptr, sdl_dst, nullptr);
    }
    void sdl_blend_alpha_mod() {
        SDL_SetSurfaceAlphaMod(sdl_src, 160);
        SDL_BlitSurface(sdl_src, nullptr, sdl_dst, nullptr);
    }
    // A plain copy of the frame's 3,686,400 bytes, the yardstick for the blits. ClobberMemory
    // makes the compiler assume the copy is read, so it cannot drop it.
    void frame_memcpy() {
        std::memcpy(copy_dst.data(), src.pixels(), copy_dst.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
};

// Built on the first call and kept until the program ends. Callers fetch it before their timed
// loop, which keeps the setup out of the figures.
Frames& frames() {
    static Frames f;
    return f;
}

void run(benchmark::State& state, void (Frames::*op)()) {
    Frames& f = frames();
    for (auto _ : state) (f.*op)();
    // Counts pixels as items, 921,600 per iteration, so the items-per-second column reads as
    // pixels per second.
    state.SetItemsProcessed(state.iterations() * W * H);
}

// BENCHMARK registers a function that takes only the state, so each operation gets a thin wrapper
// that names it for run.
void BM_OurBlitOntoLayer(benchmark::State& s) { run(s, &Frames::our_blit_onto_layer); }
void BM_OurBlitOntoOpaque(benchmark::State& s) { run(s, &Frames::our_blit_onto_opaque); }
void BM_OurBlitOntoOpaqueSurfaceAlpha(benchmark::State& s) { run(s, &Frames::our_blit_with_surface_alpha); }
void BM_OurMultiplyBlit(benchmark::State& s) { run(s, &Frames::our_multiply); }
void BM_SdlBlitBlend(benchmark::State& s) { run(s, &Frames::sdl_blend); }
void BM_SdlBlitBlendAlphaMod(benchmark::State& s) { run(s, &Frames::sdl_blend_alpha_mod); }
void BM_FrameMemcpy(benchmark::State& s) { run(s, &Frames::frame_memcpy); }
void BM_OurGlowOntoOpaque(benchmark::State& s) { run(s, &Frames::our_glow_onto_opaque); }
void BM_SdlGlowBlend(benchmark::State& s) { run(s, &Frames::sdl_glow_blend); }

BENCHMARK(BM_OurBlitOntoLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurBlitOntoOpaque)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurBlitOntoOpaqueSurfaceAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurMultiplyBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlBlitBlend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlBlitBlendAlphaMod)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurGlowOntoOpaque)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlGlowBlend)->Unit(benchmark::kMicrosecond);

// Ratios above 1 mean "ours is that many times faster"; the memcpy ratio is ours / memcpy in time.
void BM_BlitRatios(benchmark::State& state) {
    Frames& f = frames();
    // Declared outside the loop so the values outlive it: the counters report the last iteration.
    double ours_layer = 0, ours_opaque = 0, ours_alpha = 0, sdl = 0, sdl_mod = 0, copy = 0, glow = 0, sdl_glow = 0;
    for (auto _ : state) {
        ours_layer = best_time(f, &Frames::our_blit_onto_layer);
        ours_opaque = best_time(f, &Frames::our_blit_onto_opaque);
        ours_alpha = best_time(f, &Frames::our_blit_with_surface_alpha);
        sdl = best_time(f, &Frames::sdl_blend);
        sdl_mod = best_time(f, &Frames::sdl_blend_alpha_mod);
        copy = best_time(f, &Frames::frame_memcpy);
        glow = best_time(f, &Frames::our_glow_onto_opaque);
        sdl_glow = best_time(f, &Frames::sdl_glow_blend);
    }
    // With SDL at 2 ms and ours at 0.5 ms this gives 4. The two memcpy counters are the other way
    // up: ours at 0.9 ms over a copy at 0.3 ms gives 3.
    state.counters["sdl_blend_over_ours_opaque"] = sdl / ours_opaque;
    state.counters["sdl_blend_over_ours_layer"] = sdl / ours_layer;
    state.counters["sdl_alphamod_over_ours_alpha"] = sdl_mod / ours_alpha;
    state.counters["ours_opaque_over_memcpy"] = ours_opaque / copy;
    state.counters["ours_layer_over_memcpy"] = ours_layer / copy;
    state.counters["sdl_glow_over_ours_glow"] = sdl_glow / glow;
}
// The count is fixed because one iteration already times eight operations 15 times each, 120 runs
// in all.
BENCHMARK(BM_BlitRatios)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FilledCircleRadius200(benchmark::State& state) {
    Surface screen(W, H, Surface::opaque);
    for (auto _ : state) draw::circle(screen, C_CYAN, {640, 360}, 200);
}
BENCHMARK(BM_FilledCircleRadius200)->Unit(benchmark::kMicrosecond);

void BM_FullFramePolygon(benchmark::State& state) {
    Surface screen(W, H, Surface::opaque);
    // The far corners are the last pixels, 1279 and 719, so the shape fills the frame without
    // leaving it.
    const Vec2 pts[] = {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}};
    for (auto _ : state) draw::polygon(screen, C_SKY_HOR, pts);
}
BENCHMARK(BM_FullFramePolygon)->Unit(benchmark::kMicrosecond);

void BM_WideLinesAndRoundedPanel(benchmark::State& state) {
    Surface layer(W, H, Surface::layer);
    std::vector<Vec2> wave;
    // 81 points, 16 pixels apart from x 0 to 1280, swinging 120 either side of y 360.
    for (int x = 0; x <= W; x += 16) wave.push_back({double(x), 360 + 120 * std::sin(x / 90.0)});
    for (auto _ : state) {
        draw::lines(layer, C_GOLD, false, wave, 5);
        draw::rect(layer, C_TEXT.with_alpha(120), {200, 150, 880, 420}, 3, 24);
    }
}
BENCHMARK(BM_WideLinesAndRoundedPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
