// The speckled ground strip with two rows of scrolling road dashes.
#pragma once

#include "kit/surface.hpp"

class Ground {
public:
    Ground();
    void draw(Surface& surf, double scroll) const;
    const Surface& strip() const { return strip_; }

private:
    Surface strip_;  // opaque, 1280 x 210
};
