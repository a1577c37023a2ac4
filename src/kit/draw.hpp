// Primitives without anti-aliasing. Each writes its colour, alpha included, into every pixel it
// covers exactly once, without blending, clipped to the target. A width of 0 fills the shape; an
// outline of width w lies inside the shape. Arc angles run anticlockwise on screen from +x.
// Real positions and radii become pixels through to_pixel (truncation toward zero).
#pragma once

#include <span>
#include <utility>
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

// A filled polygon whose every row is one run (a convex one, or one that covers a single point), row
// by row within `clip`, as polygon() would write it: rows[k] holds pixels x0..x1 of row first + k
// (x0 > x1 where the clip leaves nothing of the row). False, with no rows, where a row holds two runs.
struct RowRuns {
    int first = 0;
    std::vector<std::pair<int, int>> rows;
};
bool polygon_rows(Rect clip, std::span<const Vec2> points, RowRuns& out);

// The general fill alone (convex polygons take a shorter way to the same pixels), for tests: the
// pixels within `clip` as runs x0..x1 of row y, in row order, none touching another on its row.
namespace plain {
struct Run {
    int y, x0, x1;
    friend constexpr bool operator==(const Run&, const Run&) = default;
};
void polygon_runs(Rect clip, std::span<const Vec2> points, std::vector<Run>& out);
}  // namespace plain

}  // namespace draw
