// Records of the alien mode: a traveller's ID card.
#pragma once

#include <string_view>

// Made whole when drawn and never changed; the words point into the game's fixed word lists.
struct AlienCard {
    std::string_view name;    // one of NAMES
    std::string_view planet;  // one of PLANETS, the home planet
    std::string_view dest;    // "月球" or "地球"
    std::string_view good;    // one of GOODS, the luggage
    bool legal = false;       // may pass: bound for the Moon and not carrying the battery
};
