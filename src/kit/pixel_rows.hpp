// Row kernels behind Surface's blits and multiplies, on packed ARGB8888 pixels (straight alpha).
//
// Arithmetic, exact to the nearest integer (div255(v) = round(v / 255), 0 <= v <= 65025):
//   multiply        div255(a * b) per channel, alpha included: 255 keeps a channel, 0 clears it.
//   source alpha    sa = div255(pixel alpha * surface alpha); surface alpha 255 leaves it as it is.
//   onto opaque     div255(s * sa + d * (255 - sa)) per channel; alpha stays 255.
//   onto a layer    Porter-Duff "over": with A = sa * 255 + da * (255 - sa),
//                   alpha = round(A / 255), channel = round((s * sa * 255 + d * da * (255 - sa)) / A).
//   lerp            (a * (256 - w) + b * w + 128) >> 8 per channel, alpha included, for 0 <= w <= 255:
//                   the step of linear scaling, w / 256 of the way from pixel a to pixel b.
// Each entry point picks a vector loop (AVX-512BW or AVX2 when the processor has it, else SSE2) and finishes the
// row with the plain loop; both compute the same integers, so the pixels never depend on the path.
#pragma once

#include <cstdint>

namespace pixel_rows {

void blend_onto_opaque(uint32_t* d, const uint32_t* s, int n, uint32_t surface_alpha);
void blend_onto_layer(uint32_t* d, const uint32_t* s, int n, uint32_t surface_alpha);
// n pixels from x0 of one colour (straight alpha).
struct ColorRun {
    int x0, n;
    uint32_t argb;
};
// Each run blended onto the opaque row d exactly as blend_onto_opaque blends a source row holding
// its colour there; the runs must not overlap.
void blend_runs_onto_opaque(uint32_t* d, const ColorRun* runs, int count);
void copy_opaque(uint32_t* d, const uint32_t* s, int n);  // alpha forced to 255
// alpha_floor 255 keeps an opaque target's alpha at 255.
void multiply(uint32_t* d, const uint32_t* s, int n, uint32_t alpha_floor);
void multiply_by(uint32_t* d, int n, uint32_t argb, uint32_t alpha_floor);
// d[i] = lerp(a[i], b[i], w): one weight for the row (two source rows mixed down).
void lerp_rows(uint32_t* d, const uint32_t* a, const uint32_t* b, int n, uint32_t w);
// d[i] = lerp(s[left[i]], s[right[i]], w[i] & 255): a weight per pixel (one row stretched across).
// s holds s_n pixels; left and right never fall along the row, and left[i] <= right[i] < s_n.
// w[i] holds the weight in each of its four bytes, so it unpacks like a pixel in the vector loops.
void lerp_picked(uint32_t* d, const uint32_t* s, int s_n, const int32_t* left, const int32_t* right, const uint32_t* w,
                 int n);

// The widest instruction set used, for tests: the loops never go beyond what the processor has.
enum class Simd { sse2, avx2, avx512 };
void limit_simd(Simd level);

// The plain loops alone, for tests that hold the vector paths to them.
namespace plain {
void blend_onto_opaque(uint32_t* d, const uint32_t* s, int n, uint32_t surface_alpha);
void blend_onto_layer(uint32_t* d, const uint32_t* s, int n, uint32_t surface_alpha);
void blend_runs_onto_opaque(uint32_t* d, const ColorRun* runs, int count);
void multiply(uint32_t* d, const uint32_t* s, int n, uint32_t alpha_floor);
void multiply_by(uint32_t* d, int n, uint32_t argb, uint32_t alpha_floor);
void lerp_rows(uint32_t* d, const uint32_t* a, const uint32_t* b, int n, uint32_t w);
void lerp_picked(uint32_t* d, const uint32_t* s, int s_n, const int32_t* left, const int32_t* right, const uint32_t* w,
                 int n);
}  // namespace plain

}  // namespace pixel_rows
