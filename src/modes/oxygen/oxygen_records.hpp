// Records of the oxygen mode: what blocks the road and where the current obstacle stands.
#pragma once

// The obstacle in front of the rover: a wall wants a jump (A), a gap a detour (B).
enum class OxObstacle { wall, gap };

// approach: it rolls in; choose: it waits at x 780; pass: it slides away behind the rover.
enum class OxPhase { approach, choose, pass };
