// The kit's layers with a busy screen's worth of items, one frame (update and draw) per iteration.
// Each benchmark also reports the heap allocations per frame: in a steady state every layer should
// reuse what it has (cached panel layers, the rings' shared layer, texts rendered at spawn).
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/effects.hpp"
#include "kit/ground.hpp"
#include "kit/panels.hpp"
#include "kit/random.hpp"
#include "kit/starfield.hpp"

// Counting replacement of the global allocator for this program (plain malloc underneath). GCC
// sees free() meet a pointer from operator new once these are inlined, though the pair matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::size_t g_allocations = 0;
}
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Texts need SDL_ttf; its init is counted, so this sits beside any Game the program builds.
void need_fonts() {
    static const bool ready = TTF_Init() == 0;
    if (!ready) std::abort();
}

Surface& screen() {
    static Surface s(W, H, Surface::opaque);
    return s;
}

// Runs frame() once per iteration after a warm-up, reporting allocations per frame.
template <class Frame>
void run_frames(benchmark::State& state, Frame frame) {
    for (int i = 0; i < 200; ++i) frame();
    const std::size_t before = g_allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocations - before) / double(frames ? frames : 1);
}

// Keeps a layer at a fixed crowd: a record about to expire starts over from its spawn state.
template <class Record>
void keep_alive(std::vector<Record>& items, const std::vector<Record>& born) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].life <= 1) items[i] = born[i];
}

void BM_Particles(benchmark::State& state) {
    rng::seed(1);
    Particles parts;
    const std::vector<Color> sparks{C_ORANGE, C_GOLD, C_RED};
    for (int i = 0; i < 10; ++i) parts.spawn(200 + 100 * i, 300 + 20 * i, 30, sparks);
    const std::vector<ParticleRecord> born = parts.items;
    run_frames(state, [&] {
        keep_alive(parts.items, born);
        parts.update();
        parts.draw(screen());
    });
    state.counters["items"] = double(parts.items.size());
}
BENCHMARK(BM_Particles);

void BM_Rings(benchmark::State& state) {
    Rings rings;
    for (int i = 0; i < 12; ++i)
        rings.spawn(100 + 100 * i, 360, {.r1 = double(40 + 6 * i), .life = 24 + i});
    const std::vector<RingRecord> born = rings.items;
    for (int i = 0; i < 12; ++i) rings.items[std::size_t(i)].life -= i;  // staggered radii
    run_frames(state, [&] {
        keep_alive(rings.items, born);
        rings.update();
        rings.draw(screen());
    });
    state.counters["items"] = double(rings.items.size());
}
BENCHMARK(BM_Rings);

void BM_FloatTexts(benchmark::State& state) {
    need_fonts();
    FloatTexts floats;
    const char* texts[] = {"+22 氧气", "印章 +1", "完美闪避!", "+50", "燃料 +30", "护盾", "-1 耐久", "连击 x3"};
    for (int i = 0; i < 8; ++i) floats.spawn(160 + 130 * i, 300, texts[i], {.life = 70});
    const std::vector<FloatTextRecord> born = floats.items;
    run_frames(state, [&] {
        keep_alive(floats.items, born);
        floats.update();
        floats.draw(screen());
    });
    state.counters["items"] = double(floats.items.size());
}
BENCHMARK(BM_FloatTexts);

void BM_StarField(benchmark::State& state) {
    rng::seed(2);
    StarField stars;
    int t = 0;
    run_frames(state, [&] {
        stars.update(6.0);
        if (stars.shooting.empty()) stars.shooting.push_back({1000, 80, -12, 4, 40, 40});
        stars.draw(screen(), t++);
    });
}
BENCHMARK(BM_StarField);

// The same 295 dots through the general circle primitive, for comparison with the spans.
void BM_StarDotsAsCircles(benchmark::State& state) {
    rng::seed(2);
    const StarField stars;
    run_frames(state, [&] {
        for (const StarLayerRecord& layer : stars.layers)
            for (const StarRecord& s : layer.stars)
                draw::circle(screen(), layer.cfg->col, {double(int(s.x)), double(int(s.y))}, layer.cfg->size, 0);
    });
}
BENCHMARK(BM_StarDotsAsCircles);

void BM_Ground(benchmark::State& state) {
    rng::seed(3);
    const Ground ground;
    double scroll = 0;
    run_frames(state, [&] {
        ground.draw(screen(), scroll);
        scroll += 7.25;
    });
}
BENCHMARK(BM_Ground);

// A mode screen's HUD: panels with and without edge light, four gauges and two buttons.
void BM_HudPanels(benchmark::State& state) {
    need_fonts();
    double k = 0;
    run_frames(state, [&] {
        glass_panel(screen(), {24, 22, 420, 78});
        glass_panel(screen(), {836, 22, 420, 78}, {.alpha = 110, .border = {255, 176, 92}});
        glass_panel(screen(), {340, 200, 600, 300}, {.radius = 18, .alpha = 150});
        glass_panel(screen(), {490, 600, 300, 60}, {.glow = false});
        for (int i = 0; i < 4; ++i) status_bar(screen(), 44, 36 + 14 * i, 300, 10, k + 0.2 * i, C_CYAN);
        shaped_button(screen(), {380, 420, 250, 56}, "A · 跳跃", C_CYAN, true);
        shaped_button(screen(), {650, 420, 250, 56}, "B · 绕行", C_GOLD, false);
        k = k > 1 ? 0 : k + 0.01;
    });
}
BENCHMARK(BM_HudPanels);

}  // namespace
