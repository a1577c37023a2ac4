// Fire-and-forget effect layers: spawn, then update and draw once per frame; expired records drop.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/config.hpp"
#include "kit/surface.hpp"

struct ParticleRecord {
    double x, y, vx, vy, g;
    int life;
    Color c;
    double r;
    int max;
};

struct ParticleOpts {
    std::pair<double, double> speed{1.0, 5.0};
    std::pair<int, int> life{20, 40};
    std::pair<double, double> size{2.0, 5.0};
    double gravity = 0.1;
    double spread = TAU;
};

class Particles {
public:
    std::vector<ParticleRecord> items;
    void spawn(double x, double y, int n, const std::vector<Color>& colors, ParticleOpts opts = {});
    void update();
    void draw(Surface& surf) const;
};

struct FloatTextRecord {
    double x, y;
    Surface s;
    int life, max;
};

struct FloatTextOpts {
    Color color = C_CYAN;
    int life = 70;
    int size = 22;
};

class FloatTexts {
public:
    std::vector<FloatTextRecord> items;
    void spawn(double x, double y, std::string_view text, FloatTextOpts opts = {});
    void update();
    void draw(Surface& surf);
};

struct RingRecord {
    double x, y, r, r1;
    int life, max;
    Color c;
    int w;
};

struct RingOpts {
    Color color{190, 200, 220};
    double r0 = 8;
    double r1 = 64;
    int life = 24;
    int width = 3;
};

class Rings {
public:
    std::vector<RingRecord> items;
    void spawn(double x, double y, RingOpts opts = {});
    void update();
    void draw(Surface& surf);

    // The shared 240 x 240 layer every ring is drawn on; none until the first draw.
    const Surface* layer() const { return layer_ ? &*layer_ : nullptr; }

private:
    std::optional<Surface> layer_;
    Rect dirty_{};  // the part of layer_ the last ring painted; the rest is transparent
};
