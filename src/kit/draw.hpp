// Primitives without anti-aliasing. Each writes its colour, alpha included, into every pixel it
// covers exactly once, without blending, clipped to the target. A width of 0 fills the shape; an
// outline of width w lies inside the shape. Arc angles run anticlockwise on screen from +x.
// Real positions and radii become pixels through to_pixel (truncation toward zero).
#pragma once

#include <span>
#include <vector>

#include "kit/surface.hpp"

namespace draw {

void circle(Surface& s, Color c, Vec2 center, double radius, int width = 0);
void rect(Surface& s, Color c, Rect r, int width = 0, int border_radius = 0);
void polygon(Surface& s, Color c, std::span<const Vec2> points, int width = 0);
void line(Surface& s, Color c, Vec2 a, Vec2 b, int width = 1);
void lines(Surface& s, Color c, bool closed, std::span<const Vec2> points, int width = 1);
void arc(Surface& s, Color c, Rect r, double start, double stop, int width = 1);
void ellipse(Surface& s, Color c, Rect r, int width = 0);

// Pixels x0..x1 (inclusive) of row y.
struct Run {
    int y, x0, x1;
    friend constexpr bool operator==(const Run&, const Run&) = default;
};
// The pixels a filled polygon(s, c, points) writes within `clip` of s, without writing them: runs in
// row order (rows, then x, ascending), none touching another on its row, appended to out.
void polygon_runs(Rect clip, std::span<const Vec2> points, std::vector<Run>& out);

// The general fill alone (convex polygons take a shorter way to the same runs), for tests.
namespace plain {
void polygon_runs(Rect clip, std::span<const Vec2> points, std::vector<Run>& out);
}  // namespace plain

}  // namespace draw
