// Sprite painters: free functions that draw onto the surface they are given and keep no state
// apart from layers in the layer cache (and the one shared headlight layer).
#pragma once

#include <string>
#include <string_view>

#include "kit/surface.hpp"

// A runner obstacle or pickup (world x), or the oxygen mode's view record (screen x).
struct ObstacleRecord {
    double x = 0;
    std::string kind;
    double y0 = 0;       // pickups: the height they bob about
    int w = 0, h = 0;    // runner hit box; the painter ignores it
};

void draw_beam(Surface& surf, double hx, double hy, double ang);
Surface& get_beam_surf();

struct RoverOpts {
    bool flame_on = true;
    bool flag = true;
    bool beam_on = true;
    double spin = 0.0;
    double thrust = 1.0;
    double flame_ang = 0.0;
};
void draw_rover(Surface& surf, double x, double y, double ang, int t, double cam, RoverOpts opts = {});

void draw_obstacle(Surface& surf, const ObstacleRecord& ob, double cam, int t, const Surface& glow);

void draw_meteor_obj(Surface& surf, double mx, double my, int r = 15);
void draw_fake_meteor(Surface& surf, double fx, double fy, double vx, double vy);
void draw_star(Surface& surf, double cx, double cy, double r, bool filled, int t);
void draw_top_hint(Surface& surf, std::string_view text);
void draw_alien_ship(Surface& surf, double x, double y, double bob, int t);
