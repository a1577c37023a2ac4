// Records of the runner mode: the supernova burst of the endless run. The world's obstacles and
// pickups are ObstacleRecord (scene/painters.hpp); the station questions are QuizRow (kit/tables.hpp).
#pragma once

#include "kit/tables.hpp"

// A sky event in screen coordinates: it does not scroll with the world and changes nothing of the run.
struct SupernovaRecord {
    double x = 0.0;  // centre of the burst
    double y = 0.0;
    double r = 0.0;  // radius of the expanding ring, +9 px a frame
    int t = 0;       // age in frames
    bool shook = false;  // the ring has reached the road and shaken the screen
};
