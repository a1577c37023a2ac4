// Row kernels: the plain loops first (they define the results), then the vector loops that
// reproduce them exactly. pixel_lanes.inc (opaque blend, multiply, the steps of linear scaling;
// 16-bit lanes, where every product fits: 255 * 256 < 65536) is compiled for SSE2, AVX2 and
// AVX-512BW, and so is pixel_scale_lanes.inc (the stretching step of scaling, which permutes
// lanes where it can); pixel_layer_lanes.inc (blend onto a layer; 32-bit lanes) for AVX2 and AVX-512.
// The widest the processor has is used.
#include "kit/pixel_rows.hpp"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#define PIXEL_ROWS_X86 1
#endif

namespace pixel_rows {
namespace {

// Divides by 255 to the nearest integer without a division, for v from 0 to 255 * 255. For v =
// 128, t is 256, and (256 + 1) >> 8 gives 1, as 128 / 255 is just over a half.
constexpr uint32_t div255(uint32_t v) {
    uint32_t t = v + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 255; }

// Two channels at a time, each in its own 16-bit half: no sum reaches 2^16, so none carries over.
constexpr uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    // w counts 256ths, 0 to 255: 0 returns a unchanged, while b is approached but never given full
    // weight. Channels 10 and 20 at w = 64 give (10 * 192 + 20 * 64 + 128) >> 8 = 13, a half
    // rounding up.
    constexpr uint32_t even = 0x00FF00FFu, half = 0x00800080u;
    const uint32_t low = ((a & even) * (256 - w) + (b & even) * w + half) >> 8 & even;
    // The odd channels are shifted down before multiplying, so their results land in the upper
    // byte of each half. That is already their final place, and a mask replaces the shift.
    const uint32_t high = ((a >> 8 & even) * (256 - w) + (b >> 8 & even) * w + half) & ~even;
    return low | high;
}

// Source pixel sp over an opaque dp at alpha a (the source's alpha, times the surface alpha).
constexpr uint32_t over_opaque(uint32_t sp, uint32_t dp, uint32_t a) {
    // The result's alpha is set here and dp's alpha is never read. The weights a and 255 - a sum
    // to 255, which keeps the sum within div255's range: 200 over 100 at a = 128 gives 38300,
    // hence 150.
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= div255(channel(sp, shift) * a + channel(dp, shift) * (255 - a)) << shift;
    return out;
}

}  // namespace

// --- plain loops --------------------------------------------------------------------------------

namespace plain {

// The two alphas are combined and rounded first, then used for the three colour channels; 128 with
// a surface alpha of 128 gives 64. A vector version must round at the same two points to match. d
// and s must not overlap.
void blend_onto_opaque(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t surface_alpha) {
    for (int i = 0; i < n; ++i) d[i] = over_opaque(s[i], d[i], div255((s[i] >> 24) * surface_alpha));
}

// The run's own alpha is the only one applied here. Offsets count from d and are not checked, so
// runs must already be clipped to the row; where two runs overlap, the later one blends over the
// earlier.
void blend_runs_onto_opaque(uint32_t* d, const ColorRun* runs, int count) {
    for (int k = 0; k < count; ++k) {
        uint32_t* __restrict row = d + runs[k].x0;
        const uint32_t argb = runs[k].argb;
        for (int i = 0; i < runs[k].n; ++i) row[i] = over_opaque(argb, row[i], argb >> 24);
    }
}

// Alpha is multiplied like the colours, then alpha_floor is ORed into it: 255 forces an opaque
// result and 0 keeps the product. For those two values the OR equals taking the larger alpha.
void multiply(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t alpha_floor) {
    for (int i = 0; i < n; ++i) {
        uint32_t out = 0;
        for (int shift = 0; shift <= 24; shift += 8) out |= div255(channel(s[i], shift) * channel(d[i], shift)) << shift;
        d[i] = out | (alpha_floor << 24);
    }
}

// As multiply, with one constant colour in place of the source row. White with alpha 255 leaves
// the colours as they are, since div255(255 * c) is c.
void multiply_by(uint32_t* __restrict d, int n, uint32_t argb, uint32_t alpha_floor) {
    for (int i = 0; i < n; ++i) {
        uint32_t out = 0;
        for (int shift = 0; shift <= 24; shift += 8) out |= div255(channel(argb, shift) * channel(d[i], shift)) << shift;
        d[i] = out | (alpha_floor << 24);
    }
}

// Mixes two source rows with one weight for the whole width, alpha included.
void lerp_rows(uint32_t* __restrict d, const uint32_t* __restrict a, const uint32_t* __restrict b, int n, uint32_t w) {
    for (int i = 0; i < n; ++i) d[i] = lerp(a[i], b[i], w);
}

// Pixel i mixes the source pixels at left[i] and right[i], which must be valid indices into s. The
// unnamed parameter is the source length, not needed here but kept so that the signature matches
// the entry point's.
void lerp_picked(uint32_t* __restrict d, const uint32_t* __restrict s, int, const int32_t* left, const int32_t* right,
                 const uint32_t* w, int n) {
    // Only the low 8 bits of a weight count, so 256 would act as 0 and higher bits are ignored.
    for (int i = 0; i < n; ++i) d[i] = lerp(s[left[i]], s[right[i]], w[i] & 255);
}

// Layers onto layers: transparent source pixels leave the target, opaque ones or a transparent
// target take the source; the rest is the full "over". One reciprocal serves the three channels:
// the exact quotient is an integer or at least 1 / (2A) away from one, so a nudge of 1e-7 before
// the floor cannot step over an integer.
void blend_onto_layer(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t surface_alpha) {
    for (int i = 0; i < n; ++i) {
        uint32_t sp = s[i], dp = d[i];
        uint32_t sa = div255((sp >> 24) * surface_alpha);
        // Skipping here also keeps the division below defined: from now on sa is at least 1, so
        // total is at least 255.
        if (sa == 0) continue;
        uint32_t da = dp >> 24;
        // A transparent target has no colour to contribute, so whatever its colour bits hold must
        // not leak into the result.
        if (sa == 255 || da == 0) {
            d[i] = (sp & 0x00FFFFFFu) | (sa << 24);
            continue;
        }
        // ws and wd are the colour weights, scaled by 255 to stay whole; total is 255 times the
        // resulting alpha, at most 65025. With sa = da = 128 they are 32640 and 16256, and the
        // alpha becomes div255(48896) = 192.
        uint32_t ws = sa * 255, wd = da * (255 - sa), total = ws + wd;
        double inverse = 1.0 / (2.0 * total);
        uint32_t out = div255(total) << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            // Rounding x / total to nearest is done as floor((2x + total) / (2 * total)), hence
            // the doubled sum. With the weights above, channels 200 and 100 give 8153600 / 48896,
            // about 166.75, which becomes 167.
            double twice = 2.0 * (double(channel(sp, shift)) * ws + double(channel(dp, shift)) * wd) + total;
            out |= uint32_t(std::floor(twice * inverse + 1e-7)) << shift;
        }
        d[i] = out;
    }
}

}  // namespace plain

// --- vector loops -------------------------------------------------------------------------------

#ifdef PIXEL_ROWS_X86
namespace sse2 {

// The set of operations the included kernels are written against. The .inc files are included
// inside each namespace and pick up the Lanes declared there, so the names and meanings must stay
// the same in all three versions.
struct Lanes {
    using V = __m128i;
    static constexpr int pixels = 4;
    // Loads and stores are the unaligned kind, because a row may start at any pixel.
    static V load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V set32(uint32_t v) { return _mm_set1_epi32(int(v)); }
    static V set16(uint32_t v) { return _mm_set1_epi16(short(v)); }
    static V zero() { return _mm_setzero_si128(); }
    // Interleaving with zero widens the bytes to 16-bit lanes, two pixels in lo and two in hi;
    // pack narrows them again in the same order and saturates at 255.
    static V lo(V v) { return _mm_unpacklo_epi8(v, zero()); }
    static V hi(V v) { return _mm_unpackhi_epi8(v, zero()); }
    static V pack(V a, V b) { return _mm_packus_epi16(a, b); }
    static V mul(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V add(V a, V b) { return _mm_add_epi16(a, b); }
    static V sub(V a, V b) { return _mm_sub_epi16(a, b); }
    // The upper 16 bits of the unsigned 32-bit product, the part that mul drops.
    static V mulhi(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V shr7(V a) { return _mm_srli_epi16(a, 7); }
    static V shr8(V a) { return _mm_srli_epi16(a, 8); }
    static constexpr bool permutes = false;  // no lane permute by a vector of indices
    // SSE2 has no gather instruction, so the four pixels are fetched one by one.
    static V gather(const uint32_t* s, const int32_t* at) {
        return _mm_setr_epi32(int(s[at[0]]), int(s[at[1]]), int(s[at[2]]), int(s[at[3]]));
    }
    static V or_(V a, V b) { return _mm_or_si128(a, b); }
    // Each pixel's alpha in the four 16-bit lanes of its unpacked channels.
    static V alpha_lo(V v) { return spread_alpha(lo(v)); }
    static V alpha_hi(V v) { return spread_alpha(hi(v)); }
    // 0xFF selects lane 3 four times over, in the low and in the high half; lane 3 of an unpacked
    // pixel is its alpha.
    static V spread_alpha(V v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
    // Whether no bit / every bit of mask is set in v.
    static bool none_in(V v, V mask) {
        // Comparing whole 32-bit lanes with zero and then asking for all 16 byte flags tests the
        // four pixels at once.
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, mask), zero())) == 0xFFFF;
    }
    static bool all_in(V v, V mask) { return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, mask), mask)) == 0xFFFF; }
};

#include "kit/pixel_lanes.inc"
#include "kit/pixel_scale_lanes.inc"

}  // namespace sse2

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {

// Code in this namespace is compiled for AVX2 whatever the build flags, so it may be entered only
// after simd_level has found the processor able to run it.
struct Lanes {
    using V = __m256i;
    static constexpr int pixels = 8;
    static V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V set32(uint32_t v) { return _mm256_set1_epi32(int(v)); }
    static V set16(uint32_t v) { return _mm256_set1_epi16(short(v)); }
    static V zero() { return _mm256_setzero_si256(); }
    // The 256-bit unpack and pack work within each 128-bit half. lo thus holds pixels 0, 1, 4, 5
    // and hi holds 2, 3, 6, 7; pack undoes exactly this order, so the two must be used together.
    static V lo(V v) { return _mm256_unpacklo_epi8(v, zero()); }
    static V hi(V v) { return _mm256_unpackhi_epi8(v, zero()); }
    static V pack(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V mul(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V add(V a, V b) { return _mm256_add_epi16(a, b); }
    static V sub(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V mulhi(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V shr7(V a) { return _mm256_srli_epi16(a, 7); }
    static V shr8(V a) { return _mm256_srli_epi16(a, 8); }
    // The scale of 4 turns pixel indices into byte offsets.
    static V gather(const uint32_t* s, const int32_t* at) {
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(s), load_indices(at), 4);
    }
    static V load_indices(const int32_t* at) { return _mm256_loadu_si256(reinterpret_cast<const V*>(at)); }
    static constexpr bool permutes = true;
    static V sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
    // Result lane i is lane at[i] of v, across both halves; only the low three bits of an index
    // count.
    static V permute(V v, V at) { return _mm256_permutevar8x32_epi32(v, at); }
    static V or_(V a, V b) { return _mm256_or_si256(a, b); }
    // Each pixel's alpha byte copied into the four 16-bit lanes of its unpacked channels.
    static V alpha_lo(V v) { return _mm256_shuffle_epi8(v, spread(0)); }
    static V alpha_hi(V v) { return _mm256_shuffle_epi8(v, spread(8)); }
    // A shuffle index with its top bit set writes zero, which widens the alpha to 16 bits. first =
    // 0 serves the pixels that lo unpacks (bytes 3 and 7 of each half), first = 8 those of hi.
    static V spread(char first) {
        const char z = char(0x80), a0 = char(first + 3), a1 = char(first + 7);
        return _mm256_setr_epi8(a0, z, a0, z, a0, z, a0, z, a1, z, a1, z, a1, z, a1, z,
                                a0, z, a0, z, a0, z, a0, z, a1, z, a1, z, a1, z, a1, z);
    }
    // testz is true when v & mask is zero throughout; testc is true when no bit of mask is missing
    // from v.
    static bool none_in(V v, V mask) { return _mm256_testz_si256(v, mask); }
    static bool all_in(V v, V mask) { return _mm256_testc_si256(v, mask); }
};

#include "kit/pixel_lanes.inc"
#include "kit/pixel_scale_lanes.inc"

// Operations for the layer blend, which divides by a different total for each pixel and so needs
// 32-bit and float lanes. The AVX-512 struct of the same name must offer the same set.
struct Wide {
    using V = __m256i;
    using F = __m256;
    static constexpr int pixels = 8;
    static V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V set(int v) { return _mm256_set1_epi32(v); }
    static F setf(float v) { return _mm256_set1_ps(v); }
    static V add(V a, V b) { return _mm256_add_epi32(a, b); }
    static V shl(V a, int n) { return _mm256_slli_epi32(a, n); }
    static V shr(V a, int n) { return _mm256_srli_epi32(a, n); }
    static V or_(V a, V b) { return _mm256_or_si256(a, b); }
    static V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V mulhi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    // Byte c of each pixel, zero-extended.
    static V byte(V v, int c) {
        // For c = 2 and k = 1 the index is 0x80808006: byte 6 goes to the bottom of the lane and
        // the three set top bits zero the rest.
        auto at = [c](int k) { return int(0x80808000u | uint32_t(4 * k + c)); };
        return _mm256_shuffle_epi8(v, _mm256_setr_epi32(at(0), at(1), at(2), at(3), at(0), at(1), at(2), at(3)));
    }
    static F to_float(V a) { return _mm256_cvtepi32_ps(a); }
    static V to_int(F a) { return _mm256_cvtps_epi32(a); }  // nearest
    static F max(F a, F b) { return _mm256_max_ps(a, b); }
    static F mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F addf(F a, F b) { return _mm256_add_ps(a, b); }
    static F subf(F a, F b) { return _mm256_sub_ps(a, b); }
    // Without FMA: the callers' products and sums are exact integers, so the results are the same.
    static F mul_add(F a, F b, F c) { return _mm256_add_ps(_mm256_mul_ps(a, b), c); }
    static F sub_mul(F c, F a, F b) { return _mm256_sub_ps(c, _mm256_mul_ps(a, b)); }
    // Only an estimate, with a relative error of up to 1.5 * 2^-12, and the AVX-512 one differs
    // from it. A quotient that must equal the plain loop's cannot rest on it alone.
    static F rcp(F a) { return _mm256_rcp_ps(a); }
    static F floor(F a) { return _mm256_floor_ps(a); }
    static F add_one_where_ge(F q, F a, F b) {
        // The comparison yields all ones or all zeros; ANDed with the bits of 1.0f it becomes 1.0
        // or 0.0, so the addition needs no branch.
        return _mm256_add_ps(q, _mm256_and_ps(_mm256_cmp_ps(a, b, _CMP_GE_OQ), _mm256_set1_ps(1.0f)));
    }
    // a where key is zero, else b
    static V where_zero(V key, V a, V b) { return _mm256_blendv_epi8(b, a, _mm256_cmpeq_epi32(key, _mm256_setzero_si256())); }
    static bool none_in(V v, V mask) { return _mm256_testz_si256(v, mask); }
    static bool all_in(V v, V mask) { return _mm256_testc_si256(v, mask); }
};

#include "kit/pixel_layer_lanes.inc"

}  // namespace avx2
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512bw")
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"  // GCC 12's own AVX-512 headers trip it
namespace avx512 {

// The BW extension is required, not just the AVX-512 foundation, because the byte and 16-bit
// operations on 512-bit registers belong to it.
struct Lanes {
    using V = __m512i;
    static constexpr int pixels = 16;
    static V load(const uint32_t* p) { return _mm512_loadu_si512(p); }
    static void store(uint32_t* p, V v) { _mm512_storeu_si512(p, v); }
    static V set32(uint32_t v) { return _mm512_set1_epi32(int(v)); }
    static V set16(uint32_t v) { return _mm512_set1_epi16(short(v)); }
    static V zero() { return _mm512_setzero_si512(); }
    static V lo(V v) { return _mm512_unpacklo_epi8(v, zero()); }
    static V hi(V v) { return _mm512_unpackhi_epi8(v, zero()); }
    static V pack(V a, V b) { return _mm512_packus_epi16(a, b); }
    static V mul(V a, V b) { return _mm512_mullo_epi16(a, b); }
    static V add(V a, V b) { return _mm512_add_epi16(a, b); }
    static V sub(V a, V b) { return _mm512_sub_epi16(a, b); }
    static V mulhi(V a, V b) { return _mm512_mulhi_epu16(a, b); }
    static V shr7(V a) { return _mm512_srli_epi16(a, 7); }
    static V shr8(V a) { return _mm512_srli_epi16(a, 8); }
    static V gather(const uint32_t* s, const int32_t* at) { return _mm512_i32gather_epi32(load_indices(at), s, 4); }
    static V load_indices(const int32_t* at) { return _mm512_loadu_si512(at); }
    static constexpr bool permutes = true;
    static V sub32(V a, V b) { return _mm512_sub_epi32(a, b); }
    // This intrinsic takes the indices first, the reverse of the AVX2 one; the wrapper keeps the
    // argument order the same for the kernels.
    static V permute(V v, V at) { return _mm512_permutexvar_epi32(at, v); }
    static V or_(V a, V b) { return _mm512_or_si512(a, b); }
    static V alpha_lo(V v) { return _mm512_shuffle_epi8(v, spread(0)); }
    static V alpha_hi(V v) { return _mm512_shuffle_epi8(v, spread(8)); }
    static V spread(uint32_t first) {
        // Builds the byte pattern a, 0x80, a, 0x80 from the low end, which puts one alpha into two
        // 16-bit lanes. For a = 3 the word is 0x80038003.
        auto word = [](uint32_t a) { return int(a | 0x80u << 8 | a << 16 | 0x80u << 24); };
        // set4 lists the highest word first and repeats the four across the register, so first +
        // 3, the lower pixel's alpha, comes last.
        return _mm512_set4_epi32(word(first + 7), word(first + 7), word(first + 3), word(first + 3));
    }
    // Comparisons give a bit mask with one bit per pixel here, so all 16 pixels passing reads as
    // 0xFFFF.
    static bool none_in(V v, V mask) { return _mm512_test_epi32_mask(v, mask) == 0; }
    static bool all_in(V v, V mask) { return _mm512_cmpeq_epi32_mask(_mm512_and_si512(v, mask), mask) == 0xFFFF; }
};

#include "kit/pixel_lanes.inc"
#include "kit/pixel_scale_lanes.inc"

struct Wide {
    using V = __m512i;
    using F = __m512;
    static constexpr int pixels = 16;
    static V load(const uint32_t* p) { return _mm512_loadu_si512(p); }
    static void store(uint32_t* p, V v) { _mm512_storeu_si512(p, v); }
    static V set(int v) { return _mm512_set1_epi32(v); }
    static F setf(float v) { return _mm512_set1_ps(v); }
    static V add(V a, V b) { return _mm512_add_epi32(a, b); }
    static V shl(V a, int n) { return _mm512_slli_epi32(a, unsigned(n)); }
    static V shr(V a, int n) { return _mm512_srli_epi32(a, unsigned(n)); }
    static V or_(V a, V b) { return _mm512_or_si512(a, b); }
    static V mullo16(V a, V b) { return _mm512_mullo_epi16(a, b); }
    static V mulhi16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
    static V byte(V v, int c) {
        auto at = [c](int k) { return int(0x80808000u | uint32_t(4 * k + c)); };
        // The arguments run from the highest lane down, hence at(3) first; the shuffle stays
        // within 128-bit parts, so the same four indices serve all of them.
        return _mm512_shuffle_epi8(v, _mm512_set4_epi32(at(3), at(2), at(1), at(0)));
    }
    static F to_float(V a) { return _mm512_cvtepi32_ps(a); }
    static V to_int(F a) { return _mm512_cvtps_epi32(a); }
    static F max(F a, F b) { return _mm512_max_ps(a, b); }
    static F mul(F a, F b) { return _mm512_mul_ps(a, b); }
    static F addf(F a, F b) { return _mm512_add_ps(a, b); }
    static F subf(F a, F b) { return _mm512_sub_ps(a, b); }
    static F mul_add(F a, F b, F c) { return _mm512_fmadd_ps(a, b, c); }
    // Computes c - a * b with a single rounding; the AVX2 version rounds twice, so the two agree
    // only while the product is exact in a float.
    static F sub_mul(F c, F a, F b) { return _mm512_fnmadd_ps(a, b, c); }
    static F rcp(F a) { return _mm512_rcp14_ps(a); }
    // The scale bits of the immediate are left at zero, so no fraction bits are kept and this is a
    // plain floor.
    static F floor(F a) { return _mm512_roundscale_ps(a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
    static F add_one_where_ge(F q, F a, F b) {
        // Lanes whose mask bit is clear keep q, the first argument.
        return _mm512_mask_add_ps(q, _mm512_cmp_ps_mask(a, b, _CMP_GE_OQ), q, _mm512_set1_ps(1.0f));
    }
    static V where_zero(V key, V a, V b) {
        // Where the mask bit is set the blend takes its second operand, so a comes after b.
        return _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(key, _mm512_setzero_si512()), b, a);
    }
    static bool none_in(V v, V mask) { return _mm512_test_epi32_mask(v, mask) == 0; }
    static bool all_in(V v, V mask) { return _mm512_cmpeq_epi32_mask(_mm512_and_si512(v, mask), mask) == 0xFFFF; }
};

#include "kit/pixel_layer_lanes.inc"

}  // namespace avx512
#pragma GCC diagnostic pop
#pragma GCC pop_options

namespace {

// Starts at the widest level, which means no restriction. It is a plain variable without
// synchronisation, so change it only while no other thread is running these row functions.
Simd simd_limit = Simd::avx512;

Simd simd_level() {
    // The processor is probed once, on the first call, from the widest level down. The limit is
    // read on each call instead, so a change applies from the next row on.
    static const Simd cpu = __builtin_cpu_supports("avx512bw") ? Simd::avx512
                            : __builtin_cpu_supports("avx2")   ? Simd::avx2
                                                               : Simd::sse2;
    // The minimum relies on Simd's values rising with vector width; a limit above what the
    // processor has therefore changes nothing.
    return std::min(cpu, simd_limit);
}

}  // namespace
#endif

// Lets the narrower kernels be run on a processor that has wider ones. Without the x86 kernels the
// call has no effect.
void limit_simd(Simd level) {
#ifdef PIXEL_ROWS_X86
    simd_limit = level;
#endif
}

// --- entry points -------------------------------------------------------------------------------

void blend_onto_opaque(uint32_t* d, const uint32_t* s, int n, uint32_t surface_alpha) {
    // The vector kernel returns how many pixels it finished from the left, and the plain loop does
    // the rest. Had it done 16 of 21, the last 5 would follow here; as both give equal results,
    // the seam cannot be seen.
    int done = 0;
#ifdef PIXEL_ROWS_X86
    switch (simd_level()) {
        case Simd::avx512: done = avx512::blend_onto_opaque_row(d, s, n, surface_alpha); break;
        case Simd::avx2: done = avx2::blend_onto_opaque_row(d, s, n, surface_alpha); break;
        case Simd::sse2: done = sse2::blend_onto_opaque_row(d, s, n, surface_alpha); break;
    }
#endif
    plain::blend_onto_opaque(d + done, s + done, n - done, surface_alpha);
}

void blend_runs_onto_opaque(uint32_t* d, const ColorRun* runs, int count) {
#ifdef PIXEL_ROWS_X86
    // Unlike the other kernels these return no count: they handle the runs completely, so the
    // plain loop must not follow them, or the runs would be blended twice.
    switch (simd_level()) {
        case Simd::avx512: return avx512::blend_runs_lanes(d, runs, count);
        case Simd::avx2: return avx2::blend_runs_lanes(d, runs, count);
        case Simd::sse2: return sse2::blend_runs_lanes(d, runs, count);
    }
#endif
    plain::blend_runs_onto_opaque(d, runs, count);
}

void multiply(uint32_t* d, const uint32_t* s, int n, uint32_t alpha_floor) {
    int done = 0;
#ifdef PIXEL_ROWS_X86
    switch (simd_level()) {
        case Simd::avx512: done = avx512::multiply_lanes(d, s, n, alpha_floor); break;
        case Simd::avx2: done = avx2::multiply_lanes(d, s, n, alpha_floor); break;
        case Simd::sse2: done = sse2::multiply_lanes(d, s, n, alpha_floor); break;
    }
#endif
    // d is both input and output, so the plain loop must begin exactly at done; a pixel covered
    // twice would be multiplied twice.
    plain::multiply(d + done, s + done, n - done, alpha_floor);
}

void multiply_by(uint32_t* d, int n, uint32_t argb, uint32_t alpha_floor) {
    int done = 0;
#ifdef PIXEL_ROWS_X86
    switch (simd_level()) {
        case Simd::avx512: done = avx512::multiply_by_lanes(d, n, argb, alpha_floor); break;
        case Simd::avx2: done = avx2::multiply_by_lanes(d, n, argb, alpha_floor); break;
        case Simd::sse2: done = sse2::multiply_by_lanes(d, n, argb, alpha_floor); break;
    }
#endif
    plain::multiply_by(d + done, n - done, argb, alpha_floor);
}

void lerp_rows(uint32_t* d, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
    int done = 0;
#ifdef PIXEL_ROWS_X86
    switch (simd_level()) {
        case Simd::avx512: done = avx512::lerp_rows_lanes(d, a, b, n, w); break;
        case Simd::avx2: done = avx2::lerp_rows_lanes(d, a, b, n, w); break;
        case Simd::sse2: done = sse2::lerp_rows_lanes(d, a, b, n, w); break;
    }
#endif
    // All three rows advance together, while w applies to the whole row.
    plain::lerp_rows(d + done, a + done, b + done, n - done, w);
}

void lerp_picked(uint32_t* d, const uint32_t* s, int s_n, const int32_t* left, const int32_t* right, const uint32_t* w,
                 int n) {
    int done = 0;
#ifdef PIXEL_ROWS_X86
    switch (simd_level()) {
        case Simd::avx512: done = avx512::lerp_picked_lanes(d, s, s_n, left, right, w, n); break;
        case Simd::avx2: done = avx2::lerp_picked_lanes(d, s, s_n, left, right, w, n); break;
        case Simd::sse2: done = sse2::lerp_picked_lanes(d, s, s_n, left, right, w, n); break;
    }
#endif
    // s and s_n are passed on unshifted because left and right hold positions counted from the
    // start of s; only the per-pixel arrays move by done.
    plain::lerp_picked(d + done, s, s_n, left + done, right + done, w + done, n - done);
}

// Keeps the source's colour bits and replaces its alpha with 255, without blending, so a
// half-transparent source pixel comes out at full strength.
void copy_opaque(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[i] | 0xFF000000u;
}

void blend_onto_layer(uint32_t* d, const uint32_t* s, int n, uint32_t surface_alpha) {
    int done = 0;
#ifdef PIXEL_ROWS_X86
    switch (simd_level()) {
        case Simd::avx512: done = avx512::blend_onto_layer_row(d, s, n, surface_alpha); break;
        case Simd::avx2: done = avx2::blend_onto_layer_row(d, s, n, surface_alpha); break;
        case Simd::sse2: break;  // the plain loop does it all
    }
#endif
    plain::blend_onto_layer(d + done, s + done, n - done, surface_alpha);
}

}  // namespace pixel_rows
