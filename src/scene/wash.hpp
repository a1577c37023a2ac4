// A uniform translucent colour laid over a whole surface, as a full-size layer of that colour
// blitted at (0, 0) would lay it, without allocating the full-size layer every frame.
#pragma once

#include "kit/surface.hpp"

void blit_wash(Surface& surf, Color rgba);
