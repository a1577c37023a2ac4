// The game's recurring look: gradients, glows, glass panels, buttons and gauges.
#pragma once

#include <string_view>

#include "kit/surface.hpp"

Surface vgradient(int w, int h, Color top, Color bottom);
Surface radial_glow(int size, Color color, double power = 2.0);

struct GlassOpts {
    int radius = 16;
    int alpha = 105;
    Color border{120, 220, 255};
    bool glow = true;
};
void glass_panel(Surface& surf, Rect rect, GlassOpts opts = {});
void shaped_button(Surface& surf, Rect rect, std::string_view label, Color color, bool hover = false,
                   int size = 22);
// blit(src, x, y, outer) without the part `inner` (which lies within outer): for layers known to be
// transparent there, the same pixels at a fraction of the cost.
void blit_around(Surface& dst, const Surface& src, int x, int y, Rect outer, Rect inner);

// k is clamped to 0..1; a k that is not a number counts as 0.
void status_bar(Surface& surf, int x, int y, int w, int h, double k, Color color);
