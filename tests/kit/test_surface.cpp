// Surfaces: the blending and multiply arithmetic against the exact formulas, copies, clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "kit/draw.hpp"
#include "kit/pixel_rows.hpp"
#include "kit/random.hpp"
#include "kit/starfield.hpp"
#include "kit/surface.hpp"
#include "support/png.hpp"

namespace {

// A target whose pixel (x, y) is unique per position, so misplaced blits show.
Surface numbered(int w, int h, Surface::Kind kind) {
    Surface s(w, h, kind);
    // Multiplying by 7 and by 11, both odd, repeats no value modulo 256 within 256 columns or
    // rows, so red tells the column and green the row. Alpha runs from 40 to 239: on a layer every
    // pixel is translucent, while an opaque surface holds it at 255.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set_at(x, y, {x * 7 % 256, y * 11 % 256, (x + y) % 256, 40 + x % 200});
    return s;
}

// One colour per row, painted by whole-row fills, as a vertical gradient is.
Surface striped(int w, int h) {
    Surface s(w, h, Surface::opaque);
    // Each row goes in as one full-width fill because a write by set_at would end the surface's
    // rows_uniform() state, which the blit tests need. Green stays within a byte up to row 165 and
    // blue up to row 51; the tallest caller asks for 40 rows.
    for (int y = 0; y < h; ++y) s.fill({y * 37 % 256, 90 + y, 255 - y * 5}, {0, y, w, 1});
    return s;
}

TEST(SurfaceBasics, LayerStartsTransparentAndOpaqueKeepsAlpha255) {
    Surface layer(3, 2, Surface::layer), opaque(3, 2, Surface::opaque);
    EXPECT_EQ(layer.get_at(2, 1), (Color{0, 0, 0, 0}));
    EXPECT_EQ(opaque.get_at(2, 1), (Color{0, 0, 0, 255}));
    // An opaque surface drops the alpha it is given, in a fill and in a single write alike: 7 and
    // 0 both read back as 255. The layer further down stores its 7.
    opaque.fill({10, 20, 30, 7});
    opaque.set_at(0, 0, {1, 2, 3, 0});
    EXPECT_EQ(opaque.get_at(1, 1), (Color{10, 20, 30, 255}));
    EXPECT_EQ(opaque.get_at(0, 0), (Color{1, 2, 3, 255}));
    layer.fill({10, 20, 30, 7});
    EXPECT_EQ(layer.get_at(1, 1), (Color{10, 20, 30, 7}));
    EXPECT_EQ(layer.get_rect(), (Rect{0, 0, 3, 2}));
}

TEST(SurfaceBasics, FillOfAnAreaIsClipped) {
    Surface s(6, 4, Surface::layer);
    // The area spans x -3 to 1 and y 2 to 11. Cut to the 6 by 4 surface, that leaves columns 0 and
    // 1 of rows 2 and 3; every other pixel must still have alpha 0.
    s.fill({9, 9, 9, 9}, {-3, 2, 5, 10});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(s.get_at(x, y).a, (x < 2 && y >= 2) ? 9 : 0) << x << "," << y;
}

TEST(SurfaceBasics, PointAccessOutsideTheSurface) {
    Surface s(4, 4, Surface::layer);
    // Writes outside must return quietly, so drawing code may run over an edge. A read outside has
    // no colour to give and throws instead.
    s.set_at(-1, 0, {1, 1, 1});
    s.set_at(4, 4, {1, 1, 1});
    EXPECT_THROW(s.get_at(4, 0), std::out_of_range);
    EXPECT_THROW(s.get_at(0, -1), std::out_of_range);
}

TEST(SurfaceBasics, ChannelsOutOfRangeAreHeldToBytes) {
    Surface s(1, 1, Surface::layer);
    // Values are clamped, not wrapped: cut to their low eight bits, 300 would become 44 and -5
    // would become 251.
    s.fill({300, -5, 128, 999});
    EXPECT_EQ(s.get_at(0, 0), (Color{255, 0, 128, 255}));
}

TEST(Rects, PointTestAndInflate) {
    Rect r{10, 20, 30, 40};
    // A rectangle holds its left and top edges but not its right and bottom ones. With x 10 and
    // width 30 the last column inside is 39, and 40, the value of right(), is already outside.
    struct Row { int x, y; bool inside; } rows[] = {
        {10, 20, true}, {39, 59, true}, {40, 20, false}, {10, 60, false}, {9, 30, false}, {25, 19, false}};
    for (auto row : rows) EXPECT_EQ(r.collidepoint(row.x, row.y), row.inside) << row.x << "," << row.y;
    // Inflating keeps the centre and splits the change over both sides: 10 more in width moves x
    // from 10 to 5, and 20 less in height moves y from 20 to 30.
    EXPECT_EQ(r.inflate(10, -20), (Rect{5, 30, 40, 20}));
    EXPECT_EQ(r.right(), 40);
    EXPECT_EQ(r.bottom(), 60);
    // The size is truncated like the position, so 10.99 becomes 10, and a negative height stays
    // negative: -3.7 becomes -3.
    EXPECT_EQ(Rect::of(-0.5, 2.9, 10.99, -3.7), (Rect{0, 2, 10, -3}));
}

TEST(Rects, RealCoordinatesTruncateTowardZeroAndStayInRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Converting NaN or a double beyond int's range to int is undefined in C++, so to_pixel has to
    // settle these cases first. The bound of 2^28 also lets a few such coordinates be added
    // without overflowing an int.
    struct Row { double v; int px; } rows[] = {
        {-0.5, 0}, {-0.99, 0}, {-1.5, -1}, {2.999, 2}, {7.0, 7}, {nan, 0}, {1e300, 1 << 28}, {-inf, -(1 << 28)}};
    for (auto row : rows) EXPECT_EQ(to_pixel(row.v), row.px) << row.v;
}

// Every channel pair (a, b) once: multiply must give round(a * b / 255) on all four channels.
TEST(Multiply, AllChannelPairsRoundExactly) {
    Surface target(256, 256, Surface::layer), source(256, 256, Surface::layer);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Red and alpha pair x with y, green pairs 255 - x with y and blue pairs x with 255 -
            // y, so each channel meets all 65536 pairs but at different places. A layer is needed
            // because an opaque target would not show the alpha product.
            target.set_at(x, y, {x, 255 - x, x, x});
            source.set_at(x, y, {y, y, 255 - y, y});
        }
    target.blit_multiply(source, 0, 0);
    // For 100 and 200 this is 20000 / 255 = 78.43, so 78. A tie cannot occur: a * b / 255 = k +
    // 0.5 would make the even number 2ab equal to the odd number 255 * (2k + 1).
    auto expect = [](int a, int b) { return int(std::lround(a * b / 255.0)); };
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            Color c = target.get_at(x, y);
            ASSERT_EQ(c, (Color{expect(x, y), expect(255 - x, y), expect(x, 255 - y), expect(x, y)})) << x << "," << y;
        }
}

TEST(Multiply, FillBy255KeepsAndBy0Clears) {
    Surface s = numbered(16, 9, Surface::layer);
    Surface kept = s.copy();
    kept.fill_multiply({255, 255, 255, 255});
    Surface cleared = s.copy();
    cleared.fill_multiply({0, 0, 0, 0});
    Surface halved = s.copy();
    // Each channel has its own factor. In column 1 red is 7, and 7 * 128 / 255 = 3.51 gives 4;
    // green and alpha keep their values and blue goes to 0.
    halved.fill_multiply({128, 255, 0, 255});
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x) {
            Color p = s.get_at(x, y);
            EXPECT_EQ(kept.get_at(x, y), p);
            EXPECT_EQ(cleared.get_at(x, y), (Color{0, 0, 0, 0}));
            EXPECT_EQ(halved.get_at(x, y), (Color{int(std::lround(p.r * 128 / 255.0)), p.g, 0, p.a}));
        }
}

TEST(Multiply, OpaqueTargetKeepsItsAlpha) {
    Surface s(4, 4, Surface::opaque);
    s.fill({200, 100, 50});
    // The colour factors are all 255 here and in the source below, so only the alphas 0 and 10
    // could change anything. Neither may reach the target's alpha or dim its colour.
    s.fill_multiply({255, 255, 255, 0});
    Surface half(4, 4, Surface::layer);
    half.fill({255, 255, 255, 10});
    s.blit_multiply(half, 0, 0);
    EXPECT_EQ(s.get_at(3, 3), (Color{200, 100, 50, 255}));
}

// Source-over in real numbers, straight alpha: the integers must be this rounded to nearest.
struct Exact {
    double r, g, b, a;
};
Exact exact_over(Color s, int sa, Color d) {
    // The source alpha comes in separately from s because a surface alpha may have scaled it. With
    // both alphas 128, ao is 0.752, which is 191.75 as a byte; a source channel of 255 over 0 then
    // gives 255 * 0.502 / 0.752 = 170.2.
    double as = sa / 255.0, ad = d.a / 255.0, ao = as + ad * (1 - as);
    // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha. When
    // both alphas are 0 that would be 0 / 0, hence the separate case.
    auto ch = [&](int sc, int dc) { return ao == 0 ? 0.0 : (sc * as + dc * ad * (1 - as)) / ao; };
    return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), ao * 255};
}

void expect_rounded(Color got, Exact want, const std::string& where) {
    // Rounding to nearest is never more than 0.5 off, and at an exact tie either neighbour passes.
    // The 1e-9 absorbs the error of the double arithmetic.
    const double tol = 0.5 + 1e-9;
    EXPECT_LE(std::abs(got.r - want.r), tol) << where;
    EXPECT_LE(std::abs(got.g - want.g), tol) << where;
    EXPECT_LE(std::abs(got.b - want.b), tol) << where;
    EXPECT_LE(std::abs(got.a - want.a), tol) << where;
}

// Each vector width the processor offers (wider ones fall back to what it has).
const pixel_rows::Simd ALL_LEVELS[] = {pixel_rows::Simd::avx512, pixel_rows::Simd::avx2, pixel_rows::Simd::sse2};

const int CHANNELS[] = {0, 1, 60, 127, 128, 200, 201, 254, 255};  // 81 columns: rows end off the vector width

// Row y of the source holds alpha y; the columns run through colour pairs.
void check_blend(Surface::Kind target_kind, std::optional<int> surface_alpha) {
    const int n = int(std::size(CHANNELS));
    Surface src(n * n, 256, Surface::layer), dst(n * n, 256, target_kind);
    for (int y = 0; y < 256; ++y)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                int s = CHANNELS[i], d = CHANNELS[j];
                // The target's alpha index moves with i + j + y, so within each row every one of
                // the nine CHANNELS values occurs nine times as target alpha. On an opaque target
                // set_at turns them all into 255.
                src.set_at(i * n + j, y, {s, 255 - s, d, y});
                dst.set_at(i * n + j, y, {d, s, 255 - d, CHANNELS[(i + j + y) % n]});
            }
    // The blit overwrites dst, and the formula needs the target's colours and alphas from before
    // it.
    Surface before = dst.copy();
    src.set_alpha(surface_alpha);
    dst.blit(src, 0, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < n * n; ++x) {
            Color s = src.get_at(x, y), d = before.get_at(x, y);
            // The surface alpha first scales the pixel's alpha to a whole byte, and the blend then
            // works from that byte: alpha 200 under a surface alpha of 100 is 78.43, so 78. Alpha
            // 1 under 100 is 0.39, so 0, and such a pixel must leave the target exactly as it was,
            // including the colour of a fully transparent one, which exact_over would report as
            // black.
            int sa = surface_alpha ? int(std::lround(s.a * *surface_alpha / 255.0)) : s.a;
            std::string where = std::to_string(x) + "," + std::to_string(y);
            if (sa == 0)
                ASSERT_EQ(dst.get_at(x, y), d) << where;
            else
                expect_rounded(dst.get_at(x, y), exact_over(s, sa, d), where);
        }
}

TEST(Blend, SourceOverOntoOpaqueTarget) {
    for (auto level : ALL_LEVELS) {
        pixel_rows::limit_simd(level);
        check_blend(Surface::opaque, std::nullopt);
        check_blend(Surface::opaque, 100);
    }
    // The limit is shared state that outlasts the test. Without this call, tests run later in the
    // same process would stay at the last level of the loop, sse2.
    pixel_rows::limit_simd(pixel_rows::Simd::avx512);
}

TEST(Blend, SourceOverOntoTranslucentTarget) {
    for (auto level : ALL_LEVELS) {
        pixel_rows::limit_simd(level);
        check_blend(Surface::layer, std::nullopt);
        check_blend(Surface::layer, 77);
        // A surface alpha of 255 scales every alpha to itself, so it has to meet the same
        // expectations as having none.
        check_blend(Surface::layer, 255);
    }
    pixel_rows::limit_simd(pixel_rows::Simd::avx512);
}

namespace {

// A row of source and target pixels with alphas sa and da whose channels, three a pixel, run through
// every difference s - d from -255 to 255.
void channel_differences(std::vector<uint32_t>& src, std::vector<uint32_t>& dst, int sa, int da) {
    for (std::size_t i = 0; i < src.size(); ++i) {
        uint32_t s = uint32_t(sa) << 24, d = uint32_t(da) << 24;
        for (int k = 0; k < 3; ++k) {
            // Whichever side is smaller is put at 0: a difference of -255 becomes s 0 and d 255,
            // and a difference of 40 becomes s 40 and d 0. Both values thus stay within a byte.
            // Past 255 the difference is held there, which fills the spare channels of the last
            // pixel.
            int diff = std::min(255, -255 + 3 * int(i) + k), dc = std::max(0, -diff);
            s |= uint32_t(dc + diff) << (8 * k);
            d |= uint32_t(dc) << (8 * k);
        }
        src[i] = s, dst[i] = d;
    }
}

}  // namespace

// Onto a layer a channel depends on the two alphas and on s - d alone: every source alpha and
// channel difference (three differences a pixel) over a spread of target alphas, each within 0.5
// of the real "over".
TEST(Blend, OntoALayerEveryAlphaPairAndChannelDifference) {
    // There are 511 differences from -255 to 255. At three a pixel they need 171 pixels, whose 513
    // channels leave two spare.
    const int per_row = (511 + 2) / 3;
    std::vector<uint32_t> src(per_row), dst(per_row);
    for (auto level : ALL_LEVELS) {
        pixel_rows::limit_simd(level);
        // Source alpha 0 is left out: with target alpha 0 it would make ao zero and the division
        // below meaningless. The target alphas go 0, 7, 14 up to 252, then 253, 254 and 255, so
        // the dense end near opaque is covered singly.
        for (int sa = 1; sa < 256; ++sa)
            for (int da = 0; da < 256; da += da < 250 ? 7 : 1) {
                channel_differences(src, dst, sa, da);
                std::vector<uint32_t> before = dst;
                pixel_rows::blend_onto_layer(dst.data(), src.data(), per_row, 255);
                // Unlike in exact_over, ad already includes the factor 1 - as, so ao is the plain
                // sum of the two weights.
                double as = sa / 255.0, ad = da / 255.0 * (1 - as), ao = as + ad;
                for (int i = 0; i < per_row; ++i)
                    for (int k = 0; k < 4; ++k) {
                        int shift = 8 * k, got = int(dst[std::size_t(i)] >> shift & 255);
                        double sc = src[std::size_t(i)] >> shift & 255, dc = before[std::size_t(i)] >> shift & 255;
                        // Because as + ad equals ao, the colour equals dc + (sc - dc) * as / ao.
                        // Since dc is a whole number, the part to be rounded depends only on the
                        // difference and the alphas, which is why one pair of channels for each
                        // difference is enough. Channel 3 is the top byte, the alpha.
                        double want = k == 3 ? ao * 255 : (sc * as + dc * ad) / ao;
                        if (std::abs(got - want) > 0.5 + 1e-9)
                            FAIL() << "level " << int(level) << " sa " << sa << " da " << da << " channel " << k
                                   << ": " << got << " for " << want;
                    }
            }
    }
    pixel_rows::limit_simd(pixel_rows::Simd::avx512);
}

// Every source alpha, every target alpha and every channel difference, with and without a surface
// alpha: each vector loop gives exactly the plain loop's integers (ties included).
TEST(Blend, OntoALayerVectorLoopsMatchThePlainLoopEverywhere) {
    const int per_row = (511 + 2) / 3;
    std::vector<uint32_t> src(per_row), dst(per_row), expect(per_row), got(per_row);
    // The test above accepts either neighbour at a tie; exact equality with the plain loop settles
    // those too. Alpha 0 can be included because nothing is divided here. A surface alpha of 254
    // brings in the scaling step: 128 * 254 / 255 is 127.498, so the blend uses 127.
    for (uint32_t surface_alpha : {255u, 254u})
        for (int sa = 0; sa < 256; ++sa)
            for (int da = 0; da < 256; ++da) {
                channel_differences(src, dst, sa, da);
                expect = dst;
                pixel_rows::plain::blend_onto_layer(expect.data(), src.data(), per_row, surface_alpha);
                for (auto level : ALL_LEVELS) {
                    pixel_rows::limit_simd(level);
                    // The blend works in place, so each level must start again from the untouched
                    // target. The plain result is computed once for the pair and serves all
                    // levels.
                    got = dst;
                    pixel_rows::blend_onto_layer(got.data(), src.data(), per_row, surface_alpha);
                    if (got != expect)
                        FAIL() << "level " << int(level) << " surface alpha " << surface_alpha << " sa " << sa << " da "
                               << da;
                }
            }
    pixel_rows::limit_simd(pixel_rows::Simd::avx512);
}

TEST(Blend, SurfaceAlphaZeroDrawsNothingAndOpaqueSourceCopies) {
    Surface dst = numbered(8, 8, Surface::layer), before = dst.copy();
    Surface src(8, 8, Surface::opaque);
    src.fill({1, 2, 3});
    // The source's pixels are fully opaque, so a blit that took the copying path without looking
    // at the surface alpha would overwrite the target.
    src.set_alpha(0);
    dst.blit(src, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.get_at(x, y), before.get_at(x, y));
    // Removing the surface alpha brings back the plain copy, and the layer's translucent pixel at
    // (5, 5) takes over the source's alpha 255.
    src.set_alpha(std::nullopt);
    dst.blit(src, 0, 0);
    EXPECT_EQ(dst.get_at(5, 5), (Color{1, 2, 3, 255}));
}

TEST(Blend, SetAlphaOnACopyLeavesTheOriginal) {
    Surface src(2, 2, Surface::layer);
    src.fill({255, 0, 0, 255});
    Surface faded = src.copy();
    // An alpha of 51 is exactly a fifth of 255, so red 255 over opaque black gives 51. The setting
    // belongs to the copy alone: src still reports none and draws at full strength.
    faded.set_alpha(51);
    EXPECT_FALSE(src.get_alpha().has_value());
    Surface a(2, 2, Surface::opaque), b(2, 2, Surface::opaque);
    a.blit(src, 0, 0);
    b.blit(faded, 0, 0);
    EXPECT_EQ(a.get_at(0, 0), (Color{255, 0, 0, 255}));
    EXPECT_EQ(b.get_at(0, 0), (Color{51, 0, 0, 255}));
}

// Rows with runs of transparent, opaque and mixed pixels, of every length around the vector widths:
// the vector loops must give exactly what the plain loops give.
void check_vector_rows() {
    // A fixed seed gives the same random numbers on each run, so a failure can be repeated.
    std::mt19937 gen(5);
    auto random_row = [&](int n) {
        std::vector<uint32_t> row(static_cast<std::size_t>(n));
        for (int i = 0; i < n;) {
            // Runs of 1 to 12 pixels can fill whole vectors with one kind of pixel or leave them
            // mixed; SSE2 holds 4 pixels, AVX2 8 and AVX-512 16. Kind 0 has alpha 0 but keeps
            // random colour bits, so a loop that lets an invisible pixel's colour through is
            // caught.
            int run = int(gen() % 12) + 1, kind = int(gen() % 3);
            for (; run > 0 && i < n; --run, ++i) {
                uint32_t p = gen();
                row[std::size_t(i)] = kind == 0 ? (p & 0x00FFFFFFu) : kind == 1 ? (p | 0xFF000000u) : p;
            }
        }
        return row;
    };
    // The lengths include 0 and sit on and around 4, 8, 16 and 32, so the leftover pixels after
    // the last full vector are tested too; 1283 is 80 vectors of 16 and 3 more.
    for (int n : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 100, 1283}) {
        for (uint32_t alpha : {255u, 254u, 128u, 1u, 0u}) {
            auto src = random_row(n), dst = random_row(n);
            for (uint32_t& p : dst) p |= 0xFF000000u;  // an opaque target
            auto expect = dst, got = dst;
            pixel_rows::plain::blend_onto_opaque(expect.data(), src.data(), n, alpha);
            pixel_rows::blend_onto_opaque(got.data(), src.data(), n, alpha);
            ASSERT_EQ(got, expect) << "blend, n " << n << ", alpha " << alpha;
            // This target keeps its random alphas, unlike the opaque one above. The copy for the
            // plain loop is taken before either loop writes.
            auto layer = random_row(n), layer_expect = layer;
            pixel_rows::plain::blend_onto_layer(layer_expect.data(), src.data(), n, alpha);
            pixel_rows::blend_onto_layer(layer.data(), src.data(), n, alpha);
            ASSERT_EQ(layer, layer_expect) << "blend onto a layer, n " << n << ", alpha " << alpha;
        }
        {
            // Runs of one colour each, with gaps, onto an opaque row: as the source row holding them.
            auto dst = random_row(n), src = std::vector<uint32_t>(std::size_t(n), 0u);
            for (uint32_t& p : dst) p |= 0xFF000000u;
            std::vector<pixel_rows::ColorRun> runs;
            // Runs begin 0 to 2 pixels in and have gaps of 0 to 2 between them, so some touch. A
            // length of 0 is possible and must draw nothing; the minimum keeps the last run inside
            // the row.
            for (int x = int(gen() % 3); x < n;) {
                const int len = std::min(n - x, int(gen() % 41));
                const uint32_t alpha = std::array<uint32_t, 4>{0, 255, 1, uint32_t(gen() & 255)}[gen() % 4];
                runs.push_back({x, len, uint32_t(gen() & 0x00FFFFFFu) | alpha << 24});
                // The same runs are written out as pixels for the plain loop. Gaps stay 0, which
                // is transparent, so that loop leaves the target alone there.
                std::fill_n(src.begin() + x, len, runs.back().argb);
                x += len + int(gen() % 3);
            }
            // The runs never overlap, so their order cannot matter to the result. Shuffling them
            // shows that blend_runs_onto_opaque does not need them sorted by x.
            std::shuffle(runs.begin(), runs.end(), gen);
            auto expect = dst, got = dst;
            pixel_rows::plain::blend_onto_opaque(expect.data(), src.data(), n, 255);
            pixel_rows::blend_runs_onto_opaque(got.data(), runs.data(), int(runs.size()));
            ASSERT_EQ(got, expect) << "runs of one colour, n " << n;
        }
        for (uint32_t floor : {0u, 255u}) {
            auto src = random_row(n), dst = random_row(n), expect = dst, got = dst;
            pixel_rows::plain::multiply(expect.data(), src.data(), n, floor);
            pixel_rows::multiply(got.data(), src.data(), n, floor);
            ASSERT_EQ(got, expect) << "multiply, n " << n;
            uint32_t colour = gen();
            // The multiply above wrote into both rows, so they are set back before the single
            // colour is tried.
            expect = dst, got = dst;
            pixel_rows::plain::multiply_by(expect.data(), n, colour, floor);
            pixel_rows::multiply_by(got.data(), n, colour, floor);
            ASSERT_EQ(got, expect) << "multiply by a colour, n " << n;
        }
    }
}

TEST(Blend, VectorRowsMatchThePlainLoops) {
    for (auto level : ALL_LEVELS) {
        // The messages in check_vector_rows do not name the level, so the trace adds it to each
        // failure.
        SCOPED_TRACE(int(level));
        pixel_rows::limit_simd(level);
        check_vector_rows();
    }
    pixel_rows::limit_simd(pixel_rows::Simd::avx512);
}

TEST(Copies, DrawingOnACopyLeavesTheOriginal) {
    Surface s = numbered(5, 5, Surface::layer);
    Color kept = s.get_at(2, 2);
    Surface c = s.copy();
    // Independence is checked both ways: first a write to the copy must not show in the original,
    // then a write to the original must not show in the copy.
    c.fill({1, 1, 1, 1});
    EXPECT_EQ(s.get_at(2, 2), kept);
    s.set_at(0, 0, {9, 9, 9, 9});
    EXPECT_EQ(c.get_at(0, 0), (Color{1, 1, 1, 1}));
}

TEST(Copies, CopyOfARectangleIsClipped) {
    Surface s = numbered(10, 8, Surface::layer);
    // Each row gives the requested area and the part of the 10 by 8 surface that remains. {-2, -1,
    // 5, 4} covers x -2 to 2 and y -1 to 2, leaving 3 by 3 from the corner; an area wholly outside
    // gives a 0 by 0 surface and not an error.
    struct Row { Rect area; Rect got; } rows[] = {
        {{2, 3, 4, 2}, {2, 3, 4, 2}}, {{-2, -1, 5, 4}, {0, 0, 3, 3}}, {{8, 6, 9, 9}, {8, 6, 2, 2}}, {{20, 0, 3, 3}, {0, 0, 0, 0}}};
    for (auto row : rows) {
        Surface part = s.copy(row.area);
        ASSERT_EQ(part.get_width(), row.got.w);
        ASSERT_EQ(part.get_height(), row.got.h);
        for (int y = 0; y < row.got.h; ++y)
            for (int x = 0; x < row.got.w; ++x) EXPECT_EQ(part.get_at(x, y), s.get_at(row.got.x + x, row.got.y + y));
    }
}

// Blits land truncated and clipped: compare every pixel with where it must come from.
void check_blits_truncate_and_clip(const Surface& src) {
    // The source must be 6 by 5. ox and oy are the truncated position: -0.7 goes to 0, where
    // rounding down would give -1. An area starting outside the source still puts its own corner
    // there: with area corner (-2, -2) placed at (-1, 0), source pixel (0, 0) lands on (1, 2).
    struct Row { double x, y; Rect area; int ox, oy; } rows[] = {
        {2.9, 1.2, {0, 0, 6, 5}, 2, 1},     {-0.7, -0.2, {0, 0, 6, 5}, 0, 0}, {-3, -2, {0, 0, 6, 5}, -3, -2},
        {7, 6, {0, 0, 6, 5}, 7, 6},         {1, 1, {2, 1, 3, 3}, 1, 1},       {-1, 0, {-2, -2, 5, 5}, -1, 0},
        {100, 100, {0, 0, 6, 5}, 100, 100}, {-1e12, 5e11, {0, 0, 6, 5}, 0, 0}};
    for (auto row : rows) {
        Surface dst(8, 7, Surface::opaque);
        dst.blit(src, row.x, row.y, row.area);
        // The area cut to the source, as the half-open ranges a.x to ax1 and a.y to ay1. The width
        // and height of a stay 0 and are not read.
        Rect a{std::max(0, row.area.x), std::max(0, row.area.y), 0, 0};
        int ax1 = std::min(6, row.area.x + row.area.w), ay1 = std::min(5, row.area.y + row.area.h);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 8; ++x) {
                // The source pixel drawn here, if any: the area's corner sits at (ox, oy).
                int sx = x - row.ox + row.area.x, sy = y - row.oy + row.area.y;
                // The blit at x -1e12 lies far off the target and draws nothing. Its ox and oy of
                // 0 are not its true position, so the first condition keeps them from predicting
                // pixels.
                bool from_src = row.x > -1e6 && sx >= a.x && sx < ax1 && sy >= a.y && sy < ay1;
                Color want = from_src ? src.get_at(sx, sy) : Color{0, 0, 0, 255};
                ASSERT_EQ(dst.get_at(x, y), want) << row.x << "," << row.y << " at " << x << "," << y;
            }
    }
}

// A source of one colour per row is drawn by filling rows: it must land exactly as any other does.
TEST(Blits, PositionsTruncateAndClip) {
    const std::pair<const char*, Surface> sources[] = {{"mixed rows", numbered(6, 5, Surface::opaque)},
                                                       {"rows of one colour", striped(6, 5)}};
    for (const auto& [name, src] : sources) {
        SCOPED_TRACE(name);
        check_blits_truncate_and_clip(src);
    }
}

// Only whole-row fills keep a surface's rows of one colour; after any other write its blit copies
// the pixels it holds.
TEST(Blits, RowsOfOneColourLastUntilAnotherWrite) {
    // The fill from x -4 with width 40 counts as whole rows because, once clipped, it spans all 9
    // columns. A multiply by one colour treats equal pixels equally, so the rows stay uniform. The
    // write through row() bypasses the drawing calls and must end the state all the same.
    struct Step {
        const char* write;
        void (*apply)(Surface&);
        bool uniform_after;
    } steps[] = {
        {"none", [](Surface&) {}, true},
        {"whole rows", [](Surface& s) { s.fill({1, 2, 3}, {-4, 2, 40, 2}); }, true},
        {"multiply", [](Surface& s) { s.fill_multiply({200, 100, 50, 255}); }, true},
        {"part of a row", [](Surface& s) { s.fill({1, 2, 3}, {3, 1, 2, 1}); }, false},
        {"one pixel", [](Surface& s) { s.set_at(4, 3, {250, 0, 0}); }, false},
        {"a blit onto it", [](Surface& s) { s.blit(numbered(2, 2, Surface::opaque), 5, 0); }, false},
        {"raw row", [](Surface& s) { s.row(2)[6] = 0xFF123456u; }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.write);
        Surface src = striped(9, 5);
        step.apply(src);
        EXPECT_EQ(src.rows_uniform(), step.uniform_after);
        Surface dst(12, 7, Surface::opaque);
        // This is where a stale state would show: after the write to pixel (4, 3), a blit that
        // still filled row 3 with one colour would lose that pixel or spread it over the row.
        dst.blit(src, 2, 1);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) ASSERT_EQ(dst.get_at(x + 2, y + 1), src.get_at(x, y)) << x << "," << y;
    }
    Surface s = striped(9, 5);
    s.set_at(0, 0, {1, 1, 1});
    s.fill({7, 7, 7});
    EXPECT_TRUE(s.rows_uniform()) << "a fill of the whole surface makes every row one colour";
}

TEST(Blits, OntoItselfReadsThePixelsAsTheyWere) {
    Surface s = numbered(6, 1, Surface::opaque), before = s.copy();
    // Copying left to right in place would go wrong at pixel 4: it should get the old pixel 2,
    // which by then already holds the old pixel 0.
    s.blit(s, 2, 0);
    for (int x = 2; x < 6; ++x) EXPECT_EQ(s.get_at(x, 0), before.get_at(x - 2, 0));
    EXPECT_EQ(s.get_at(1, 0), before.get_at(1, 0));
}

TEST(Blits, EmptySurfacesAreHarmless) {
    // The empty surface serves as source and as target, and is filled, multiplied and copied; each
    // call has to return without touching a pixel.
    Surface empty, dst(4, 4, Surface::layer);
    dst.blit(empty, 0, 0);
    empty.blit(dst, 0, 0);
    empty.fill({1, 2, 3});
    empty.fill_multiply({1, 2, 3});
    EXPECT_EQ(empty.copy({0, 0, 5, 5}).get_width(), 0);
    // A negative width is taken as 0, not as an error.
    Surface negative(-3, 5, Surface::layer);
    EXPECT_EQ(negative.get_width(), 0);
}

// With a clip rectangle every writer changes the pixels inside it exactly as it would without one,
// and none outside it.
TEST(Clip, EveryWriterKeepsToTheClip) {
    constexpr int w = 61, h = 37;
    struct Writer {
        const char* name;
        void (*write)(Surface&);
    };
    // Each writer runs twice on equal copies, once without and once with the clip, so it has to
    // draw the same thing both times. They therefore capture nothing and build their sources anew
    // on each call.
    const Writer writers[] = {
        {"fill", [](Surface& s) { s.fill({250, 120, 30, 180}); }},
        {"fill of an area", [](Surface& s) { s.fill({250, 120, 30, 180}, {-4, 5, 40, 50}); }},
        {"multiply", [](Surface& s) { s.fill_multiply({200, 100, 50, 128}); }},
        {"set_at", [](Surface& s) {
             // x runs from -3 to 63 and y from -2 to 38, so some points fall off each side of the
             // 61 by 37 surface as well as outside the clip.
             for (int i = 0; i < 400; ++i) s.set_at(i * 7 % 67 - 3, i * 5 % 41 - 2, {250, 120, 30, 180});
         }},
        {"copying blit", [](Surface& s) { s.blit(numbered(50, 30, Surface::opaque), -6, 9); }},
        {"blit of rows of one colour", [](Surface& s) { s.blit(striped(70, 40), -3, -2); }},
        {"blending blit", [](Surface& s) { s.blit(numbered(50, 30, Surface::layer), 20, -4); }},
        {"blit of an area", [](Surface& s) { s.blit(numbered(50, 30, Surface::layer), 1, 2, {5, 3, 40, 20}); }},
        {"multiplying blit", [](Surface& s) { s.blit_multiply(numbered(50, 30, Surface::layer), 8, 1); }},
        {"circle", [](Surface& s) { draw::circle(s, {250, 120, 30, 180}, {30, 40}, 28); }},
        {"rounded outline", [](Surface& s) { draw::rect(s, {250, 120, 30, 180}, {-5, 2, 70, 30}, 3, 9); }},
        {"polygon", [](Surface& s) {
             const Vec2 p[] = {{-10, 3}, {70, 10}, {25, 50}};
             draw::polygon(s, {250, 120, 30, 180}, p);
         }},
        {"lines", [](Surface& s) {
             const Vec2 p[] = {{-10, 30}, {30, -5}, {70, 36}, {0, 18}};
             draw::lines(s, {250, 120, 30, 180}, false, p, 1);
             draw::lines(s, {250, 120, 30, 180}, true, p, 5);
         }},
        {"arc", [](Surface& s) { draw::arc(s, {250, 120, 30, 180}, {-8, -6, 80, 50}, 0.3, 4.0, 4); }},
        {"ellipse", [](Surface& s) { draw::ellipse(s, {250, 120, 30, 180}, {10, -10, 60, 40}); }},
        {"star field", [](Surface& s) {
             rng::seed(5);  // the same twinkle phases each time
             StarField stars;
             int i = 0;
             // Stars get set places, some beyond each edge, so that the clip cuts through the
             // field. The comma orders the two assignments: both use the same i before it moves
             // on.
             for (StarLayerRecord& layer : stars.layers)
                 for (StarRecord& star : layer.stars) star.x = i * 7 % 67 - 3, star.y = i++ * 5 % 41 - 2;
             stars.draw(s, 40);
         }},
    };
    // One clip lies inside, two hang over opposite corners, one has no width and one lies wholly
    // off the surface. With the last two, no pixel may change.
    const Rect clips[] = {{3, 2, 19, 17}, {-5, -5, 30, 60}, {40, 20, 100, 100}, {4, 4, 0, 5}, {70, 10, 5, 5}};
    for (Surface::Kind kind : {Surface::opaque, Surface::layer})
        for (const Writer& writer : writers)
            for (const Rect& clip : clips) {
                SCOPED_TRACE(std::string(writer.name) + (kind == Surface::opaque ? " on opaque" : " on a layer") +
                             ", clip " + std::to_string(clip.x) + "," + std::to_string(clip.y) + " " +
                             std::to_string(clip.w) + "x" + std::to_string(clip.h));
                const Surface before = numbered(w, h, kind);
                Surface unclipped = before.copy(), clipped = before.copy();
                writer.write(unclipped);
                clipped.set_clip(clip);
                writer.write(clipped);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // The unclipped drawing serves as the expected result inside the clip, so
                        // a writer that shifts or reshapes its figure to fit the clip fails as
                        // surely as one that draws outside.
                        const Color want = clip.collidepoint(x, y) ? unclipped.get_at(x, y) : before.get_at(x, y);
                        ASSERT_EQ(clipped.get_at(x, y), want) << x << "," << y;
                    }
            }
}

TEST(Clip, ClipLiesOnTheSurfaceAndNoneMeansAll) {
    Surface s(20, 10, Surface::opaque);
    EXPECT_EQ(s.get_clip(), s.get_rect());
    // The clip is cut to the 20 by 10 surface when set: x -5 to 4 leaves 5 columns, and y 4 to 33
    // leaves 6 rows.
    s.set_clip(Rect{-5, 4, 10, 30});
    EXPECT_EQ(s.get_clip(), (Rect{0, 4, 5, 6}));
    s.set_clip(std::nullopt);
    EXPECT_EQ(s.get_clip(), s.get_rect());
    // Rectangles that do not meet give width 0; the bare difference of the edges would be 4 - 10 =
    // -6.
    EXPECT_EQ((Rect{0, 0, 4, 4}.clip({10, 10, 5, 5})).w, 0);
}

}  // namespace
