// The game's fixed content: menu cards, boot story, ID-card words, the quiz and the egg outlines.
#pragma once

#include <array>
#include <string_view>

#include "kit/surface.hpp"

struct ModeRow {
    std::string_view key, name, desc;
};
extern const std::array<ModeRow, 4> MODES;

extern const std::array<std::string_view, 5> BOOT_LINES;
extern const std::array<std::string_view, 5> PLANETS;
extern const std::array<std::string_view, 5> NAMES;
extern const std::array<std::string_view, 6> GOODS;
// The alien mode's destinations: the Moon twice, Earth once, so two cards in three go to the Moon.
extern const std::array<std::string_view, 3> DESTINATIONS;

// question, option 1, option 2, answer ("1": option 1 is always right), explanation (never shown)
struct QuizRow {
    std::string_view question, opt1, opt2, answer, explain;
};
extern const std::array<QuizRow, 200> QUESTIONS;

// An eye of the snake icon: centre and radius as fractions of the icon's side.
struct Eye {
    double x, y, r;
};
// Snake outlines in the icon's unit square (y down), each closed: the last point repeats the first.
// Blue upper left, yellow lower right; they do not overlap. Eyes: blue's first.
extern const std::array<Vec2, 117> SERPENT_BLUE;
extern const std::array<Vec2, 105> SERPENT_YELLOW;
extern const std::array<Eye, 2> SERPENT_EYES;
