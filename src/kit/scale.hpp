// Linear scaling of an opaque frame to any size, for the present where no graphics hardware scales it.
//
// Pixel centres line up: target pixel x samples the source at (x + 0.5) * source_w / target_w - 0.5,
// clamped to the edge pixels, and mixes the two source pixels about that point (pixel_rows' lerp,
// weights in 1/256). Each source row that a target row needs is stretched across once into a
// cached row; each target row then mixes two cached rows. The sampling tables are kept while the
// sizes stay the same.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/surface.hpp"

class LinearScaler {
public:
    // Fills a target of target_w x target_h pixels whose rows lie target_pitch pixels apart.
    void scale(const Surface& source, uint32_t* target, int target_w, int target_h, int target_pitch);

private:
    // Where each target pixel along one axis samples the source: two neighbours and the weight of the second.
    struct Axis {
        int source = 0, target = 0;
        std::vector<int32_t> near, far;
        std::vector<uint32_t> weight;  // in each of the four bytes, as pixel_rows::lerp_picked reads it
        void fit(int source_size, int target_size);
    };
    // Row `row` of the source stretched across; keeps the cached row `keep` if it is one of the two.
    const uint32_t* across(const Surface& source, int row, int keep);

    Axis columns_, rows_;
    std::vector<uint32_t> cached_[2];
    int cached_row_[2] = {-1, -1};
};
