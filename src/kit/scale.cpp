/*
 * Scales in two passes: fit() tabulates neighbours and weights for each axis, across() stretches a
 * source row into one of two cached rows, and scale() mixes two such rows into each target row.
 */
#include "kit/scale.hpp"

#include <algorithm>
#include <cmath>

#include "kit/pixel_rows.hpp"

void LinearScaler::Axis::fit(int source_size, int target_size) {
    if (source == source_size && target == target_size) return;
    source = source_size;
    target = target_size;
    near.resize(std::size_t(target_size));
    far.resize(std::size_t(target_size));
    weight.resize(std::size_t(target_size));
    const double step = double(source_size) / target_size;
    for (int i = 0; i < target_size; ++i) {
        // From 2 pixels to 4 the step is 0.5: i = 0 gives -0.25, clamped to 0, and i = 1 gives
        // 0.25, so pixel 0 with weight 64.
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(source_size - 1));
        int first = int(at);
        int w = int(std::lround((at - first) * 256));
        // A weight of 256 would not fit its byte. The clamp keeps first + 1 within the source
        // here.
        if (w == 256) first += 1, w = 0;  // rounds onto the next pixel
        near[std::size_t(i)] = first;
        far[std::size_t(i)] = std::min(first + 1, source_size - 1);
        weight[std::size_t(i)] = uint32_t(w) * 0x01010101u;
    }
}

const uint32_t* LinearScaler::across(const Surface& source, int row, int keep) {
    for (int k = 0; k < 2; ++k)
        if (cached_row_[k] == row) return cached_[k].data();
    // Overwrites the slot that does not hold keep: scale() still reads the near row through its
    // pointer while the far row is fetched.
    const int k = cached_row_[0] == keep ? 1 : 0;
    cached_[k].resize(std::size_t(columns_.target));
    pixel_rows::lerp_picked(cached_[k].data(), source.pixels() + std::size_t(row) * source.get_width(),
                            source.get_width(), columns_.near.data(), columns_.far.data(), columns_.weight.data(), columns_.target);
    cached_row_[k] = row;
    return cached_[k].data();
}

void LinearScaler::scale(const Surface& source, uint32_t* target, int target_w, int target_h, int target_pitch) {
    if (source.get_width() <= 0 || source.get_height() <= 0 || target_w <= 0 || target_h <= 0) return;
    columns_.fit(source.get_width(), target_w);
    rows_.fit(source.get_height(), target_h);
    cached_row_[0] = cached_row_[1] = -1;  // the source is a new frame
    for (int y = 0; y < target_h; ++y) {
        const int near = rows_.near[std::size_t(y)], far = rows_.far[std::size_t(y)];
        const uint32_t* a = across(source, near, far);
        const uint32_t* b = across(source, far, near);
        pixel_rows::lerp_rows(target + std::size_t(y) * target_pitch, a, b, target_w, rows_.weight[std::size_t(y)] & 255);
    }
}
