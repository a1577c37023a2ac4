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

// question, option 1, option 2, answer ("1": option 1 is always right), explanation
struct QuizRow {
    std::string_view question, opt1, opt2, answer, explain;
};
extern const std::array<QuizRow, 200> QUESTIONS;

struct Eye {
    double x, y, r;
};
extern const std::array<Vec2, 117> SERPENT_BLUE;
extern const std::array<Vec2, 105> SERPENT_YELLOW;
extern const std::array<Eye, 2> SERPENT_EYES;
