// Records of the meteor mode: the falling meteors, their explosion rings and the purple fakes.
#pragma once

// A lane, and the way the turret barrel points ("左" / "右" on screen).
enum class Side { left, right };

// A meteor of the current wave, falling straight down its lane.
struct MeteorRecord {
    double x = 0.0;
    double y = -80.0;
    Side side = Side::left;
};

// An explosion ring: `t` counts the frames it has left (20 when made).
struct BoomRecord {
    double x = 0.0, y = 0.0;
    int t = 20;
};

// A fake meteor drifting across the sky; it never lands.
struct FakeMeteorRecord {
    double x = 0.0, y = 0.0;
    double vx = 0.0, vy = 0.0;
};
