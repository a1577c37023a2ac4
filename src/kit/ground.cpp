// The band of Moon surface under the road and its two rows of dashes.
#include "kit/ground.hpp"

#include <algorithm>
#include <array>

#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"

namespace {

constexpr std::array<Color, 3> SPECK_COLORS{{{32, 36, 46}, {36, 40, 52}, {24, 28, 36}}};
constexpr int SPECKS = 260;

// A dash is length pixels long and is followed by gap empty ones; yy is a row on the target
// surface, and phase shifts the row's pattern left so that the two rows do not line up.
struct DashRow {
    int yy, length, gap;
    Color col;
    int phase;
};
constexpr std::array<DashRow, 2> DASH_ROWS{{
    {GY + 26, 26, 34, {52, 60, 78}, 0},
    {GY + 62, 46, 64, {38, 45, 60}, 24},
}};

}  // namespace

Ground::Ground() : strip_(W, H - ROAD_TOP + 4, Surface::opaque) {
    strip_.fill(C_GROUND);
    const int h = strip_.get_height();
    for (int i = 0; i < SPECKS; ++i) {
        const int x = rng::randint(0, W);
        const int y = rng::randint(6, h - 4);
        const int r = rng::randint(1, 2);
        const Color c = rng::choice(std::span<const Color>(SPECK_COLORS));
        draw::circle(strip_, c, {double(x), double(y)}, r, 0);
    }
    // Specks may overlap, so the runs are read back from the painted pixels, not worked out from
    // the circles. A row with ground up to x = 9, a speck colour at 10 to 12 and ground again
    // yields one run {10, 3, colour}.
    const uint32_t ground = strip_.encode(C_GROUND);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = strip_.row(y);
        for (int x = 0; x < W;) {
            int end = x + 1;
            while (end < W && row[end] == row[x]) ++end;
            if (row[x] != ground) specks_.push_back({y, {x, end - x, row[x]}});
            x = end;
        }
    }
}

// The strip is drawn as what it holds, C_GROUND and the specks' runs: the same pixels as its blit,
// without reading the whole strip every frame.
void Ground::draw(Surface& surf, double scroll) const {
    surf.fill(C_GROUND, {0, ROAD_TOP, strip_.get_width(), strip_.get_height()});
    const Rect clip = surf.get_clip();
    uint32_t* pixels = surf.mutable_pixels();
    for (const SpeckRun& speck : specks_) {
        const int y = ROAD_TOP + speck.y;
        // The runs are written straight into the pixel array, so the clip must be applied by hand
        // here; a run cut to nothing is skipped.
        const int x0 = std::max(clip.x, speck.run.x0), x1 = std::min(clip.right(), speck.run.x0 + speck.run.n);
        if (y < clip.y || y >= clip.bottom() || x0 >= x1) continue;
        std::fill(pixels + std::size_t(y) * surf.get_width() + x0, pixels + std::size_t(y) * surf.get_width() + x1,
                  speck.run.argb);
    }
    for (const DashRow& row : DASH_ROWS) {
        const int period = row.length + row.gap;
        // With scroll 130 the first row has period 60 and off 10, so dashes start at -10, 50, 110
        // and so on; starting at or left of 0 keeps a half-visible dash at the left edge.
        const double off = py_mod(scroll + row.phase, double(period));  // 0 <= off < period
        for (double x = -off; x < W; x += period)
            draw::line(surf, row.col, {x, double(row.yy)}, {x + row.length, double(row.yy)}, 4);
    }
}
