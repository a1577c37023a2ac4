// Every runner test starts from a fresh run in play, intro over, Shift up.
#pragma once

#include <string>

#include "support/mode_fixture.hpp"

class RunnerTest : public ModeTest {
protected:
    static inline bool shift = false;  // what the boost key read reports

    void SetUp() override {
        shift = false;
        g().boost_held = [] { return shift; };
        start_quietly(&Game::start_runner, 7);
    }

    // Whole frame updates, as the main loop makes them.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) g().update();
    }

    // No hit can count, so long drives are not cut short by crashes.
    static void invulnerable() { g().iframes = 1'000'000; }

    // No further slot is laid out: the world holds only what a test places.
    static void no_spawning() { g().spawn_x = 1e12; }

    // The random() value that makes randint(a, b) return v.
    static double roll(int v, int a, int b) { return (v - a + 0.5) / (b - a + 1); }

    // The hit box of each obstacle kind.
    struct Box {
        int w, h;
    };
    static Box box_of(const std::string& kind) {
        if (kind == "crater") return {110, 26};
        if (kind == "rock") return {68, 40};
        if (kind == "bigrock") return {56, 211};
        return {76, 16};
    }
    static ObstacleRecord obstacle(const std::string& kind, double x) {
        const Box box = box_of(kind);
        return {.x = x, .kind = kind, .w = box.w, .h = box.h};
    }
    static ObstacleRecord pickup(const std::string& kind, double x, double y0) {
        return {.x = x, .kind = kind, .y0 = y0};
    }

    // Holds the rover at height py through the next driving frame (gravity cancels vy).
    static void hold_at(double py) {
        g().py = py;
        g().vy = -GRAVITY;
    }

    // The state a won run leaves behind: all ten stamps, at 4000 m.
    static void won() {
        g().cam = 40002;
        g().bonus = 5000;
        g().stamps = 10;
        g().q_done = g().q_no = 10;
        g().rstate = RunnerState::win;
    }

    // A station question waiting for its answer.
    static void at_station(int done = 0) {
        g().q_done = done;
        g().q_no = done;
        g().rstate = RunnerState::quiz;
        g().q_fb = 0;
        g().q_time = 1800;
    }
};
