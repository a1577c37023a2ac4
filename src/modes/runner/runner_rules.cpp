// Runner mode rules: the run's start values, distance and score, the best run, the player's actions
// (jump, answer, endless run), crashes, and the slot-by-slot layout of obstacles and pickups.
#include <SDL.h>

#include <algorithm>
#include <span>
#include <string>

#include "frame/game.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"

namespace {

constexpr Color KIT_ORANGE{255, 176, 92};

struct HitBox {
    int w, h;
};
// Sizes are in pixels. runner_play centres the width on the obstacle's x and measures the height
// up from GY. A kind that matches none of the names gets the last box, so a new kind needs its own
// line here.
HitBox hit_box(const std::string& kind) {
    if (kind == "crater") return {110, 26};
    if (kind == "rock") return {68, 40};
    if (kind == "bigrock") return {56, 211};
    return {76, 16};  // burn
}

// The obstacle kind for a roll of 1 to 100; empty for no obstacle.
std::string obstacle_kind(int roll, bool can_big) {
    // With big rocks allowed the 100 rolls split into 26 craters, 26 rocks, 22 big rocks, 18 burns
    // and 8 empty slots. Without them it is 32, 32, 28 and 8, so the share of empty slots stays
    // the same. The tests must stay in rising order, since each one relies on the earlier ones
    // having returned.
    if (can_big) {
        if (roll <= 26) return "crater";
        if (roll <= 52) return "rock";
        if (roll <= 74) return "bigrock";
        if (roll <= 92) return "burn";
        return "";
    }
    if (roll <= 32) return "crater";
    if (roll <= 64) return "rock";
    if (roll <= 92) return "burn";
    return "";
}

}  // namespace

bool Game::shift_held() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
}

// Puts back the state of a normal run but leaves mode and the best result alone, so it can also
// restart a run in place. start_runner adds the mode switch and the intro.
void Game::runner_reset() {
    cam = 0.0;
    speed = 6.0;
    py = GY;
    vy = 0.0;
    jumps = 1;
    runner_fresh_gauges();
    iframes = 0;
    stamps = 0;
    bonus = 0;
    obs.clear();
    items.clear();
    // The first slot lands a random gap beyond this point, which leaves the start of the road
    // empty.
    spawn_x = 1400.0;
    // Four is the count that runner_spawn asks for, so even the first slot may hold a big rock.
    obs_since_rock = 4;
    kit_count = 0;
    sn_cd = rng::randint(2700, 18000);
    sn.reset();
    // Made once, before any run, so a burst never allocates a full-screen layer in the middle of play.
    if (!supernova_layer) supernova_layer.emplace(W, H, Surface::layer);
    qs.clear();
    // qs holds the run's own list, one row for each station. Wrong answers append to it later,
    // while q_total stays at 10 because it counts the stamps needed to win, not the questions
    // asked.
    for (int i : rng::sample_indices(int(QUESTIONS.size()), 10)) qs.push_back(QUESTIONS[std::size_t(i)]);
    q_no = 0;
    q_done = 0;
    q_total = 10;
    q_time = 1800;
    q_fb = 0;
    q_right = false;
    q_ans.clear();
    btns.clear();
    endless = false;
    endless_m = 0.0;
    rstate = RunnerState::play;
    auto_t = 0;
    over_reason = "氧气耗尽";
}

void Game::start_runner() {
    runner_reset();
    mode = Mode::runner;
    set_intro("模 式 一 · 经 典 跑 酷", "躲开障碍 · 集齐 10 枚月章 · 拿《月球居住证》", C_GOLD);
}

// Ten pixels of camera travel make one metre, and the fraction is cut off: cam 4009 is 400 m.
int Game::meters() const { return static_cast<int>(cam / 10.0); }  // cam is never negative
int Game::score() const { return meters() * 10 + bonus; }
// The index counts from zero, so station 0 stands at 400 m and station 9 at 4000 m.
int Game::station_m(int i) { return 400 * (i + 1); }

void Game::save_best_runner() {
    // Only a higher score replaces the record, and its metres come along with it. A longer run
    // with a lower or equal score changes nothing.
    if (score() > best.runner.score) best.runner = {score(), meters()};
}

// A ground jump leaves one air jump in hand, the air jump spends it, and the landing in
// runner_play gives it back. Both set vy outright instead of adding to it, so an air jump lifts
// equally however fast the rover was falling.
void Game::runner_jump() {
    if (rstate != RunnerState::play) return;
    // The one pixel of tolerance matches the ground test for the wheel dust in runner_play.
    if (py >= GY - 1) {
        vy = JUMP_V;
        jumps = 1;
        rings.spawn(PX, GY, {.color = {210, 220, 240}, .r0 = 10, .r1 = 58, .life = 20, .width = 3});
        parts.spawn(PX, GY - 4, 12, {{120, 128, 146}, {90, 98, 118}},
                    {.speed = {1.0, 4.5}, .life = {16, 30}, .gravity = 0.14});
    } else if (jumps > 0) {
        vy = AIRJUMP_V;
        jumps -= 1;
        rings.spawn(PX, py - 10, {.color = {103, 232, 249}, .r0 = 8, .r1 = 46, .life = 18, .width = 3});
        parts.spawn(PX, py - 10, 14, {{103, 232, 249}, {220, 250, 255}},
                    {.speed = {1.0, 5.0}, .life = {14, 26}, .gravity = 0.05});
    }
}

void Game::runner_answer(int n) {
    // A running feedback countdown blocks further answers, so one question can't pay or punish
    // twice.
    if (rstate != RunnerState::quiz || q_fb > 0) return;
    if (q_no >= int(qs.size())) return;  // no question at this station
    const QuizRow& q = qs[std::size_t(q_no)];
    q_right = std::to_string(n) == q.answer;
    // The text of the right option is copied now, because the feedback line is still drawn from it
    // after the list has changed.
    q_ans = std::string(q.answer == "1" ? q.opt1 : q.opt2);
    if (q_right) {
        stamps += 1;
        bonus += 500;
        oxy = std::min(100.0, oxy + 35);
        floats.spawn(W / 2, 300, "答对!  月章 +1  氧气 +35", {.color = C_GOLD, .life = 80, .size = 26});
    } else {
        // Oxygen stops at 2, so a wrong answer can't end the run by itself: 8 becomes 2, not -2.
        oxy = std::max(2.0, oxy - 10);
        // The extra row adds one more station, which gives back the chance of the lost stamp. It
        // may repeat a question already in the list. The append can move the storage of qs, so q
        // must not be read after it.
        qs.push_back(rng::choice(std::span<const QuizRow>(QUESTIONS)));
        floats.spawn(W / 2, 300, "答错… 氧气 -10, 追加一题", {.color = C_RED, .life = 70, .size = 24});
    }
    // update_runner counts this down and moves on to the next question and station when it reaches
    // 0.
    q_fb = 80;
}

void Game::runner_fresh_gauges() {
    oxy = 100.0;
    durability = 100;
    fuel = 100.0;
    boosting = false;
    fuel_locked = false;
}

// cam and bonus are kept, so distance and score carry on from the normal run. Only the stamps, the
// gauges and the objects on the road start afresh.
void Game::runner_go_endless() {
    endless = true;
    rstate = RunnerState::play;
    stamps = 0;
    endless_m = 0.0;
    obs.clear();
    items.clear();
    // Slots are laid out from here, at least 1200 px ahead of the camera, which gives a clear
    // stretch after the switch.
    spawn_x = cam + 1200;
    runner_fresh_gauges();
    kit_count = 0;
    q_done = 10;
    bump("无尽模式! 耐久 100, 撞击 -10, 维修包每 8 个障碍出现", KIT_ORANGE, 150);
}

void Game::runner_crash() {
    // An overlap lasts many frames and runner_play calls this on each of them. The 55 frames set
    // below turn that into a single hit.
    if (iframes > 0) return;
    iframes = 55;
    shake = 16;
    flash = 14;
    parts.spawn(PX + 30, py - 50, 26, {C_ORANGE, C_RED, {255, 209, 102}},
                {.speed = {2, 9}, .life = {18, 36}, .gravity = 0.18});
    rings.spawn(PX + 20, py - 40, {.color = C_ORANGE, .r0 = 16, .r1 = 110, .life = 22, .width = 4});
    const FloatTextOpts hit_text{.color = C_RED, .life = 70, .size = 24};
    if (endless) {
        durability -= 10;
        floats.spawn(PX + 40, py - 90, "撞击!  耐久 -10", hit_text);
        if (durability <= 0) {
            // A last hit can go below zero, and the gauge shows the number as it is, so it is
            // pinned to 0 before the state changes.
            durability = 0;
            rstate = RunnerState::repair;
            auto_t = 160;
            save_best_runner();
        }
    } else {
        oxy -= 15;
        floats.spawn(PX + 40, py - 90, "撞击!  氧气 -15", hit_text);
        if (oxy <= 0) {
            oxy = 0;
            rstate = RunnerState::over;
            save_best_runner();
        }
    }
}

// Lays out one slot: the gap moves spawn_x on, a roll picks the obstacle, and a pickup may go in
// the gap before it. Gaps widen with speed to leave time to react: a normal run at speed 6 adds
// 72, giving 412 to 652 px.
void Game::runner_spawn() {
    int gap = 0;
    if (endless) {
        gap = rng::randint(250, 430);
        gap += static_cast<int>(speed * 10);
    } else {
        gap = rng::randint(340, 580);
        gap += static_cast<int>(speed * 12);
    }
    const double x = spawn_x + gap;
    spawn_x = x;

    // A big rock sets the counter to 0, so four smaller obstacles must follow before the next one
    // is possible. Empty slots don't count towards the four.
    const bool can_big = obs_since_rock >= 4;
    const int roll = rng::randint(1, 100);
    const std::string kind = obstacle_kind(roll, can_big);
    if (!kind.empty()) {
        const HitBox box = hit_box(kind);
        obs.push_back({.x = x, .kind = kind, .w = box.w, .h = box.h});
        obs_since_rock = kind == "bigrock" ? 0 : obs_since_rock + 1;
    }

    // A pickup hangs about the middle of the gap before the slot.
    const double mid = x - floor_div(gap, 2);
    if (endless) {
        // This counts slots, not obstacles, so empty ones bring the next kit closer too. Each
        // eighth slot carries a kit.
        kit_count += 1;
        if (kit_count >= 8) {
            kit_count = 0;
            const int dx = rng::randint(-50, 50);
            const int lift = rng::randint(80, 170);
            items.push_back({.x = mid + dx, .kind = "kit", .y0 = double(GY - lift)});
        }
    } else if (rng::randint(1, 100) <= 46) {
        const int dx = rng::randint(-70, 70);
        const int lift = rng::randint(70, 170);
        items.push_back({.x = mid + dx, .kind = "bottle", .y0 = double(GY - lift)});
    }
}
