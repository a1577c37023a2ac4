#include "scene/wash.hpp"

void blit_wash(Surface& surf, Color rgba) {
    // Every pixel gets the same blend, so a band of the colour blitted down the surface gives the
    // pixels of the full-size layer.
    constexpr int BAND = 16;
    Surface band(surf.get_width(), BAND, Surface::layer);
    band.fill(rgba);
    for (int y = 0; y < surf.get_height(); y += BAND) surf.blit(band, 0, y);
}
