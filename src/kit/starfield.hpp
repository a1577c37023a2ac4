// Three drifting, twinkling star layers with an occasional shooting star.
#pragma once

#include <array>
#include <vector>

#include "kit/surface.hpp"

struct StarLayerSpec {
    int n;       // stars in the layer
    double spd;  // share of the world speed the layer drifts at
    int size;    // dot radius, px
    Color col;   // base colour
};

struct StarRecord {
    double x, y;
    double tw;  // brightness factor, 0.6 to 1.0
    double ph;  // twinkle phase, radians
};

struct StarLayerRecord {
    const StarLayerSpec* cfg;  // its row of StarField::LAYERS
    std::vector<StarRecord> stars;
};

struct ShootingStarRecord {
    double x, y, vx, vy;
    int life, max;
};

class StarField {
public:
    // Built, moved and drawn in this order: the bigger, brighter dots cover the fainter ones.
    static constexpr std::array<StarLayerSpec, 3> LAYERS{{
        {150, 0.1, 1, {120, 132, 160}},
        {90, 0.25, 2, {176, 190, 218}},
        {55, 0.55, 3, {232, 240, 255}},
    }};

    StarField();
    // Drifts the stars left by their share of world_speed, wrapping past the left edge; sometimes
    // launches a shooting star; moves and ages the shooting stars.
    void update(double world_speed);
    // The dots (twinkling with the frame counter t), then the shooting stars. Changes nothing.
    void draw(Surface& surf, int t) const;

    std::vector<StarLayerRecord> layers;
    std::vector<ShootingStarRecord> shooting;

private:
    std::array<Surface, 4> trail_dots_;  // opaque-alpha trail discs of radius 4, 3, 2, 1
};
