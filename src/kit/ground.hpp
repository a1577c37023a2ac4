// The speckled ground strip with two rows of scrolling road dashes.
#pragma once

#include <vector>

#include "kit/pixel_rows.hpp"
#include "kit/surface.hpp"

class Ground {
public:
    // Paints the strip once: C_GROUND with 260 random specks.
    Ground();
    // The strip at ROAD_TOP, then the dash rows; raising scroll by s slides the dashes left by s.
    void draw(Surface& surf, double scroll) const;
    const Surface& strip() const { return strip_; }

private:
    // The strip's pixels of another colour than C_GROUND, row by row.
    struct SpeckRun {
        int y;
        pixel_rows::ColorRun run;
    };

    Surface strip_;  // opaque, 1280 x 210; its last 4 rows fall below the window
    std::vector<SpeckRun> specks_;
};
