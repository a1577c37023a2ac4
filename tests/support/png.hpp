// A small PNG writer for looking at what the tests draw: RGBA 8-bit, uncompressed deflate blocks.
#pragma once

#include <string>

#include "kit/surface.hpp"

// Writes s to path (straight alpha kept). Throws std::runtime_error when the file cannot be written.
void save_png(const Surface& s, const std::string& path);

// GALLERY_DIR/name, or name itself when the variable is unset.
std::string gallery_path(const std::string& name);

// The part `area` of s enlarged k times, nearest neighbour, for looking at single pixels.
Surface zoomed(const Surface& s, Rect area, int k);
