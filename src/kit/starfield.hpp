// Three drifting, twinkling star layers with an occasional shooting star.
#pragma once

#include <vector>

#include "kit/surface.hpp"

class StarField {
public:
    StarField();
    void update(double speed);
    void draw(Surface& surf, int t) const;

    // Internal records, public for tests.
    struct Star {
        double x, y;
        int r;
        double phase;
        int layer;
    };
    struct Shooter {
        double x, y, vx, vy;
        int life;
    };
    std::vector<Star> stars;
    std::vector<Shooter> shooters;
};
