// Sprite painters: free functions that draw onto the surface they are given and keep no state
// apart from layers in the layer cache (and the beam's last cone, kept to be blended again).
//
// Positions are target pixels and may be reals; angles are radians. A positive body or beam angle
// turns clockwise on the screen (nose down), as rot_pts does.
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

// ---- headlight beam (beam.cpp) ----
// The cone of light from (hx, hy) along ang, blended onto surf as one blit of a 960 x 1180 layer
// at (int(hx), int(hy - BEAM_CY)) holding the cone with its origin at column 0, row BEAM_CY.
void draw_beam(Surface& surf, double hx, double hy, double ang);
// That layer's cone: the 23 visible slices along ang, drawn onto a transparent 960 x 1180 layer.
void paint_beam_cone(Surface& layer, double ang);

// ---- rover (rover.cpp) ----
struct RoverOpts {
    bool flame_on = true;
    bool flag = true;
    bool beam_on = true;
    double spin = 0.0;       // wheel spokes, radians
    double thrust = 1.0;     // factor on the flame's length
    double flame_ang = 0.0;  // added to ang for the flame; positive turns it toward the ground
};
// (x, y) is the ground contact point. t and cam are accepted and change nothing. With the flame on,
// each call takes exactly two numbers from the shared generator.
void draw_rover(Surface& surf, double x, double y, double ang, int t, double cam, RoverOpts opts = {});

// ---- obstacles and pickups (obstacle.cpp) ----
// Drawn at ob.x - cam; nothing beyond 300 px past either screen edge, nothing for an unknown kind.
// glow is the sprite behind pickups (the game's cyan glow); it is never changed.
void draw_obstacle(Surface& surf, const ObstacleRecord& ob, double cam, int t, const Surface& glow);

// ---- Earth (earth.cpp) ----
// The Earth at the sky's upper right, moved by the frame's shake offsets. Game::draw_earth calls it.
void paint_earth(Surface& surf, int shx, int shy);

// ---- meteor mode sprites (meteor_sprites.cpp) ----
void draw_meteor_obj(Surface& surf, double mx, double my, int r = 15);
// The streak trails along the last six frames of the path at velocity (vx, vy).
void draw_fake_meteor(Surface& surf, double fx, double fy, double vx, double vy);

// ---- stamp star and hint line (star_hint.cpp) ----
// Ten points, the first tip straight up; filled stars are gold with a cached glow. t is not read.
void draw_star(Surface& surf, double cx, double cy, double r, bool filled, int t);
// One dim line centred near the bottom of the screen.
void draw_top_hint(Surface& surf, std::string_view text);

// ---- alien saucer (alien_ship.cpp) ----
// bob moves everything but the glow; t is not read.
void draw_alien_ship(Surface& surf, double x, double y, double bob, int t);
