// The game's fixed configuration: frame geometry, pace, runner physics and the palette.
// Every value is a constant of the program; nothing is read at run time.
#pragma once

#include "kit/surface.hpp"

constexpr int W = 1280;
constexpr int H = 720;
constexpr int GY = 560;   // ground line; also the height of the sky
constexpr int PX = 300;   // the rover's fixed screen x
constexpr int FPS = 60;

constexpr double GRAVITY = 0.4;
constexpr double JUMP_V = -11.7;
constexpr double AIRJUMP_V = -9.6;
constexpr double MAX_FALL = 13.0;

constexpr int ROAD_TOP = GY - 46;  // top of the ground strip
constexpr int BEAM_CY = 580;       // row of the beam origin inside the headlight layer
constexpr double BGM_VOLUME = 0.35;

constexpr Color C_SKY_TOP{4, 8, 18};
constexpr Color C_SKY_HOR{18, 26, 48};
constexpr Color C_GROUND{26, 30, 40};
constexpr Color C_ROCK{86, 93, 110};
constexpr Color C_ROCK_D{58, 64, 78};
constexpr Color C_ORANGE{255, 157, 60};
constexpr Color C_CYAN{103, 232, 249};
constexpr Color C_GOLD{255, 217, 74};
constexpr Color C_RED{255, 93, 93};
constexpr Color C_GREEN{87, 199, 133};
constexpr Color C_TEXT{232, 236, 242};
constexpr Color C_DIM{150, 164, 190};
constexpr Color C_PURPLE{179, 136, 255};

constexpr double PI = 3.141592653589793;
constexpr double TAU = 6.283185307179586;
