// What must hold after every frame of the game, whatever the player did: states valid, timers not
// negative, gauges inside their ranges, lists bounded, the layer cache within its limit.
#pragma once

#include <string>
#include <vector>

#include "frame/game.hpp"

// What the checks need to know about the frame just played, besides the Game itself.
struct FrameFacts {
    int t_before = 0;             // Game::t before the frame's update
    bool runner_drove = false;    // the runner's driving frame ran and left the run in play
};

// Every broken invariant, one line each; empty when all hold.
std::vector<std::string> invariant_faults(const Game& g, const FrameFacts& facts);
