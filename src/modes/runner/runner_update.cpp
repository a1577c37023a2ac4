// Runner mode, one frame: the supernova ages in every state; then the driving frame while playing,
// the answer or feedback countdown at a station, or the countdown back to the menu after a breakdown.
#include <algorithm>
#include <cmath>

#include "frame/game.hpp"
#include "kit/random.hpp"

// The burst is advanced before the state is looked at, so it goes on expanding behind a quiz or
// result panel. In the win and over states nothing else moves here.
void Game::update_runner() {
    if (sn) {
        sn->t += 1;
        sn->r += 9.0;
        // The ring's lower edge is at y + r. With the road 300 px below the centre it would arrive
        // after 34 frames, as 34 times 9 is 306. The flag makes the shake and the dust happen
        // once.
        if (!sn->shook && sn->r >= ROAD_TOP - sn->y) {
            sn->shook = true;
            shake = 42;
            parts.spawn(sn->x, ROAD_TOP, 26, {{255, 240, 200}, {160, 220, 255}, {120, 170, 255}},
                        {.speed = {2, 9}, .life = {20, 40}, .gravity = 0.12});
        }
        if (sn->t > 150) sn.reset();
    }

    switch (rstate) {
        case RunnerState::play: runner_play(); break;
        case RunnerState::quiz:
            if (q_fb > 0) {
                q_fb -= 1;
                // The station counts as passed whether the answer was right or wrong, and both
                // counters advance together so that the next station gets the next question. Had
                // q_done stayed behind, runner_play would stop at the same station again.
                if (q_fb == 0) {
                    q_no += 1;
                    q_done += 1;
                    // The win is decided here, after the feedback has been shown, and not at the
                    // moment of the answer.
                    if (stamps >= q_total) {
                        rstate = RunnerState::win;
                        save_best_runner();
                    } else {
                        rstate = RunnerState::play;
                    }
                }
            } else {
                // The clock only runs while no answer has been given, so the feedback time costs
                // nothing.
                q_time -= 1;
                if (q_time <= 0) {
                    q_time = 0;
                    over_reason = "答题超时, 漫行失败";
                    rstate = RunnerState::over;
                    save_best_runner();
                }
            }
            break;
        case RunnerState::repair:
            auto_t -= 1;
            if (auto_t <= 0) to_menu();
            break;
        case RunnerState::win:
        case RunnerState::over: break;
    }
}

// Runs in a fixed order: boost and speed, gauges, jump, new slots, crashes, pickups, station. It
// returns as soon as the run ends, so a finished run collects nothing and enters no quiz.
void Game::runner_play() {
    // Boost: spends fuel while Shift is held; an empty tank locks it until it is back at 25.
    const bool want = boost_held();
    // Without the lock a held key would spend each drop as it came back and make the boost
    // stutter. At 0.12 a frame the wait from empty to 25 is about 208 frames.
    if (fuel_locked && fuel >= 25.0) fuel_locked = false;
    if (want && !fuel_locked && fuel > 0) {
        boosting = true;
        // A full tank lasts about 182 frames of boost.
        fuel = std::max(0.0, fuel - 0.55);
        if (fuel <= 0) {
            fuel = 0.0;
            fuel_locked = true;
        }
    } else {
        boosting = false;
        fuel = std::min(100.0, fuel + 0.12);
    }

    const double base = endless ? std::min(20.0, 9.0 + endless_m * 0.002) : 6.0;
    // In the normal run this gives 6 px a frame, or 9.9 with the boost.
    speed = base * (boosting ? 1.65 : 1.0);
    cam += speed;

    if (!endless) {
        // A full tank would last about 3333 frames without crashes, answers or bottles.
        oxy -= 0.03;
        if (oxy <= 0) {
            oxy = 0;
            rstate = RunnerState::over;
            save_best_runner();
            return;
        }
    } else {
        if (sn_cd > 0) sn_cd -= 1;
        // Once the cooldown is over each frame has a chance of 2 in 100, so the burst comes after
        // about 50 more frames on average. A new one can't start while another is still expanding.
        if (!sn && sn_cd <= 0 && rng::randint(1, 100) <= 2) {
            SupernovaRecord burst;
            burst.x = rng::uniform(300, 980);
            burst.y = rng::uniform(60, 200);
            sn = burst;
            sn_cd = rng::randint(2700, 18000);
        }
        endless_m += speed;
        if (endless_m >= 400) {
            endless_m -= 400;
            stamps += 1;
            floats.spawn(W / 2, 280, "月章 +1", {.color = C_GOLD, .life = 80, .size = 24});
            parts.spawn(PX, py - 60, 16, {C_GOLD, {255, 233, 163}},
                        {.speed = {2, 6}, .life = {20, 34}, .gravity = 0.04});
        }
    }

    if (iframes > 0) iframes -= 1;

    vy = std::min(vy + GRAVITY, MAX_FALL);
    // y grows downwards: a jump makes vy negative, and gravity raises it again until the rover
    // falls.
    py += vy;
    if (py >= GY) {
        // Gravity is added on the ground too, so the landing branch also runs while the rover
        // stands. The speed test keeps the ring and the dust for real falls.
        if (vy > 6) {
            rings.spawn(PX, GY, {.color = {200, 208, 226}, .r0 = 14, .r1 = 90, .life = 24, .width = 3});
            parts.spawn(PX, GY - 4, 18, {{120, 128, 146}, {86, 94, 114}},
                        {.speed = {1.5, 6}, .life = {16, 30}, .gravity = 0.16});
        }
        py = GY;
        vy = 0.0;
        jumps = 1;
    }
    if (py >= GY - 1 && t % 2 == 0) {
        parts.spawn(PX - 70, GY - 6, 1, {{70, 78, 96}, {56, 62, 76}},
                    {.speed = {0.5, 2.2}, .life = {14, 22}, .gravity = 0.02, .spread = 0.6});
    }

    while (spawn_x < cam + W + 320) runner_spawn();

    // Every obstacle still on the road is tested; the crash's invulnerability makes one hit cost once.
    std::vector<ObstacleRecord> kept;
    kept.reserve(obs.size());
    for (ObstacleRecord& ob : obs) {
        const double sx = ob.x - cam;
        // An obstacle is dropped only when its centre is 300 px beyond the left edge, by which
        // time even the widest has left the screen.
        if (sx < -300) continue;
        kept.push_back(std::move(ob));
        // ob has just been moved from, so the test has to read the copy now held in kept.
        const ObstacleRecord& o = kept.back();
        // The reach is half the obstacle's width plus 16 px, and the top 6 px are forgiven. A
        // crater, 110 by 26, hits within 71 px of its centre unless py is at GY - 20 or higher.
        if (std::abs(PX - sx) < o.w / 2.0 + 30 - 14 && py > GY - o.h + 6) runner_crash();
    }
    // The list is handed back before the state check, so the panel of a run that just ended still
    // has its obstacles behind it.
    obs = std::move(kept);
    if (rstate != RunnerState::play) return;

    std::vector<ObstacleRecord> left;
    left.reserve(items.size());
    for (ObstacleRecord& it : items) {
        const double sx = it.x - cam;
        if (sx < -90) continue;
        // The pickup bobs by up to 8 px, and the test uses this moving height, measured against a
        // point 30 px above the rover's py.
        const double by = it.y0 + std::sin(t * 0.09) * 8;
        const bool collected = std::abs(PX - sx) < 46 && std::abs((py - 30) - by) < 50;
        if (!collected) {
            left.push_back(std::move(it));
            continue;
        }
        const ParticleOpts burst{.speed = {1.5, 5.5}, .life = {18, 32}, .gravity = 0.03};
        if (it.kind == "kit") {
            // A full gauge wastes the repair but the bonus is still paid: 90 becomes 100, not 110.
            durability = std::min(100, durability + 20);
            bonus += 100;
            floats.spawn(sx, by - 40, "+20 耐久", {.color = {255, 176, 92}, .life = 70, .size = 24});
            parts.spawn(sx, by, 18, {{255, 176, 92}, {255, 224, 170}}, burst);
        } else {
            oxy = std::min(100.0, oxy + 22);
            bonus += 50;
            floats.spawn(sx, by - 40, "+22 氧气", {.color = C_CYAN, .life = 70, .size = 24});
            parts.spawn(sx, by, 18, {{103, 232, 249}, {234, 252, 255}}, burst);
        }
    }
    items = std::move(left);

    // The first station is due at cam 4000. Going by q_done and not by an exact position means a
    // fast frame can't jump over a station.
    if (!endless && q_done < int(qs.size()) && cam >= station_m(q_done) * 10) {
        rstate = RunnerState::quiz;
        q_fb = 0;
        q_right = false;
        q_time = 1800;
    }
}
