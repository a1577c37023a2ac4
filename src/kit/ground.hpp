// The speckled ground strip with two rows of scrolling road dashes.
#pragma once

#include "kit/surface.hpp"

class Ground {
public:
    // Paints the strip once: C_GROUND with 260 random specks.
    Ground();
    // The strip at ROAD_TOP, then the dash rows; raising scroll by s slides the dashes left by s.
    void draw(Surface& surf, double scroll) const;
    const Surface& strip() const { return strip_; }

private:
    Surface strip_;  // opaque, 1280 x 210; its last 4 rows fall below the window
};
