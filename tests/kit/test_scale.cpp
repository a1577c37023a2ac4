// Linear scaling for the fullscreen present: the vector steps against the plain loops at every
// instruction set, and whole scaled frames against bilinear interpolation worked out in reals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kit/pixel_rows.hpp"
#include "kit/scale.hpp"

namespace {

using pixel_rows::Simd;

const Simd ALL_LEVELS[] = {Simd::avx512, Simd::avx2, Simd::sse2};

// Runs check at every instruction set, then gives the processor's widest back.
template <class Check>
void at_every_level(Check check) {
    for (Simd level : ALL_LEVELS) {
        pixel_rows::limit_simd(level);
        check("level " + std::to_string(int(level)));
    }
    pixel_rows::limit_simd(Simd::avx512);
}

std::vector<uint32_t> noise(std::size_t n, uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<uint32_t> v(n);
    for (uint32_t& p : v) p = gen();
    return v;
}

Surface noise_frame(int w, int h, uint32_t seed) {
    Surface s(w, h, Surface::opaque);
    const std::vector<uint32_t> px = noise(std::size_t(w) * h, seed);
    std::copy(px.begin(), px.end(), s.mutable_pixels());
    return s;
}

// Every weight, over rows that end at every offset from the vector widths.
TEST(ScaleSteps, MixingTwoRowsMatchesThePlainLoop) {
    const std::vector<uint32_t> a = noise(67, 1), b = noise(67, 2);
    at_every_level([&](const std::string& level) {
        for (int n : {67, 64, 17, 3})
            for (uint32_t w = 0; w < 256; ++w) {
                std::vector<uint32_t> want(static_cast<std::size_t>(n)), got(static_cast<std::size_t>(n));
                pixel_rows::plain::lerp_rows(want.data(), a.data(), b.data(), n, w);
                pixel_rows::lerp_rows(got.data(), a.data(), b.data(), n, w);
                ASSERT_EQ(got, want) << level << " n " << n << " w " << w;
            }
    });
}

// Rows stretched to larger and smaller widths, so both the permuted and the gathered blocks run,
// up to the row's last pixel.
TEST(ScaleSteps, StretchingARowMatchesThePlainLoop) {
    const int source_n = 90;
    const std::vector<uint32_t> source = noise(source_n, 3), weights = noise(400, 4);
    at_every_level([&](const std::string& level) {
        for (int n : {400, 135, 96, 90, 61, 27}) {
            std::vector<int32_t> left(static_cast<std::size_t>(n)), right(static_cast<std::size_t>(n));
            std::vector<uint32_t> w(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                left[std::size_t(i)] = std::min(source_n - 1, i * source_n / n);
                right[std::size_t(i)] = std::min(source_n - 1, left[std::size_t(i)] + 1);
                w[std::size_t(i)] = (weights[std::size_t(i)] & 255) * 0x01010101u;
            }
            std::vector<uint32_t> want(static_cast<std::size_t>(n)), got(static_cast<std::size_t>(n));
            pixel_rows::plain::lerp_picked(want.data(), source.data(), source_n, left.data(), right.data(), w.data(), n);
            pixel_rows::lerp_picked(got.data(), source.data(), source_n, left.data(), right.data(), w.data(), n);
            ASSERT_EQ(got, want) << level << " n " << n;
        }
    });
}

// Bilinear interpolation of one channel in reals, pixel centres aligned, edges clamped.
double bilinear(const Surface& s, int shift, double x, double y) {
    auto at = [&](int px, int py) { return double(s.pixels()[std::size_t(py) * s.get_width() + px] >> shift & 255); };
    x = std::clamp(x, 0.0, double(s.get_width() - 1));
    y = std::clamp(y, 0.0, double(s.get_height() - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, s.get_width() - 1), y1 = std::min(y0 + 1, s.get_height() - 1);
    const double fx = x - x0, fy = y - y0;
    const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx, bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Noise is the hardest case: neighbours differ by up to 255, so a sample point a little off shows.
// Weights in 1/256 and a rounding after each of the two steps keep every channel within 2 of the
// real value; a frame of the same size comes back unchanged.
TEST(LinearScaler, FollowsBilinearInterpolationAtEverySize) {
    const Surface source = noise_frame(80, 45, 5);
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{120, 68}, {120, 67}, {80, 45}, {64, 36}, {200, 20}, {33, 90}, {1, 1}};
    at_every_level([&](const std::string& level) {
        LinearScaler scaler;  // one for all, as in the present: sizes change and the tables follow
        for (const Size& size : sizes) {
            const int pitch = size.w + 3;  // a target wider than the frame, as a window surface with bars
            std::vector<uint32_t> out(std::size_t(pitch) * size.h, 0x12345678u);
            scaler.scale(source, out.data(), size.w, size.h, pitch);
            const double sx = double(source.get_width()) / size.w, sy = double(source.get_height()) / size.h;
            const bool same = size.w == source.get_width() && size.h == source.get_height();
            for (int y = 0; y < size.h; ++y) {
                for (int x = 0; x < size.w; ++x) {
                    const uint32_t got = out[std::size_t(y) * pitch + x];
                    if (same) { ASSERT_EQ(got, source.pixels()[std::size_t(y) * size.w + x]) << level; }
                    for (int shift = 0; shift < 32; shift += 8) {
                        const double want = bilinear(source, shift, (x + 0.5) * sx - 0.5, (y + 0.5) * sy - 0.5);
                        ASSERT_NEAR(double(got >> shift & 255), want, 2.0)
                            << level << " " << size.w << "x" << size.h << " at " << x << "," << y << " shift " << shift;
                    }
                }
                for (int x = size.w; x < pitch; ++x) ASSERT_EQ(out[std::size_t(y) * pitch + x], 0x12345678u) << "past the row";
            }
        }
    });
}

}  // namespace
