#include "robust/soak_player.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Every key of the game's key map.
constexpr std::array<SDL_Keycode, 20> ALL_KEYS{
    SDLK_1,     SDLK_2,  SDLK_3,      SDLK_4,      SDLK_KP_1,   SDLK_KP_2, SDLK_KP_ENTER,
    SDLK_a,     SDLK_b,  SDLK_m,      SDLK_r,      SDLK_w,      SDLK_SPACE, SDLK_UP,
    SDLK_RETURN, SDLK_ESCAPE, SDLK_F11, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_x};
// The ones that never leave or restart a mode, nor make the rover jump.
constexpr std::array<SDL_Keycode, 10> MILD_KEYS{SDLK_m,  SDLK_F11, SDLK_a,      SDLK_b,      SDLK_KP_ENTER,
                                                SDLK_3,  SDLK_4,   SDLK_LSHIFT, SDLK_RSHIFT, SDLK_x};
// The ones that do nothing in the menu but what they do everywhere (keypad digits start no mode).
constexpr std::array<SDL_Keycode, 9> MENU_MILD_KEYS{SDLK_m,    SDLK_F11,  SDLK_a,      SDLK_b,     SDLK_x,
                                                    SDLK_KP_1, SDLK_KP_2, SDLK_LSHIFT, SDLK_RSHIFT};
constexpr std::array<SDL_Keycode, 3> JUMP_KEYS{SDLK_SPACE, SDLK_UP, SDLK_w};

// ---- the runner's look-ahead ------------------------------------------------------------------
// A copy of the rover's motion, frame by frame as the driving frame makes it, to find out whether a
// plan of jumps clears the obstacles ahead. New obstacles are laid out far beyond the look-ahead.

struct Rover {
    double cam, py, vy, fuel, endless_m;
    int jumps;
    bool locked;
};

struct JumpPlan {
    int ground = -1;  // frame of the ground jump, -1: none
    int air = -1;     // frame of the air jump, -1: none
};

constexpr int LOOK_AHEAD = 70;

// The first frame of the plan on which the rover hits an obstacle, or -1 when it lands clear (or
// never leaves the ground and stays clear over the look-ahead).
int first_hit(const Game& g, bool shift, JumpPlan plan) {
    Rover r{g.cam, g.py, g.vy, g.fuel, g.endless_m, g.jumps, g.fuel_locked};
    bool flew = r.py < GY - 1;
    for (int k = 0; k < LOOK_AHEAD; ++k) {
        if (k == plan.ground && r.py >= GY - 1) {
            r.vy = JUMP_V;
            r.jumps = 1;
            flew = true;
        } else if (k == plan.air && r.py < GY - 1 && r.jumps > 0) {
            r.vy = AIRJUMP_V;
            r.jumps -= 1;
        }
        if (r.locked && r.fuel >= 25.0) r.locked = false;
        bool boosting = false;
        if (shift && !r.locked && r.fuel > 0) {
            boosting = true;
            r.fuel = std::max(0.0, r.fuel - 0.55);
            if (r.fuel <= 0) r.locked = true;
        } else {
            r.fuel = std::min(100.0, r.fuel + 0.12);
        }
        const double base = g.endless ? std::min(20.0, 9.0 + r.endless_m * 0.002) : 6.0;
        const double spd = base * (boosting ? 1.65 : 1.0);
        r.cam += spd;
        if (g.endless) {
            r.endless_m += spd;
            if (r.endless_m >= 400) r.endless_m -= 400;
        }
        r.vy = std::min(r.vy + GRAVITY, MAX_FALL);
        r.py += r.vy;
        bool landed = false;
        if (r.py >= GY) {
            landed = flew;
            r.py = GY;
            r.vy = 0.0;
            r.jumps = 1;
        }
        for (const ObstacleRecord& o : g.obs) {
            const double sx = o.x - r.cam;
            if (std::abs(PX - sx) < o.w / 2.0 + 16 && r.py > GY - o.h + 6) return k;
        }
        if (landed && k > plan.ground) return -1;
    }
    return -1;
}

constexpr std::array<int, 8> AIR_TIMES{-1, 6, 10, 14, 18, 22, 26, 30};

// Whether some air-jump timing makes a ground jump on frame `ground` clear; its air frame.
std::optional<int> clear_with_ground_jump(const Game& g, bool shift, int ground) {
    for (int air : AIR_TIMES) {
        const int at = air < 0 ? -1 : ground + air;
        if (first_hit(g, shift, {ground, at}) < 0) return at;
    }
    return std::nullopt;
}

}  // namespace

SoakPlayer::SoakPlayer(uint64_t seed, std::optional<Mode> focus) : gen_(seed ^ 0x5eed5eedULL), focus_(focus) {}

bool SoakPlayer::chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_) < p; }
int SoakPlayer::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }
int SoakPlayer::between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }

bool SoakPlayer::ready(int sig, int lo, int hi) {
    if (sig != sig_) {
        sig_ = sig;
        wait_ = between(lo, hi);
    }
    if (wait_ > 0) {
        --wait_;
        return false;
    }
    wait_ = between(lo, hi);  // the next try, should this move leave the state as it is
    return true;
}

void SoakPlayer::click_centre(GameHarness& h, const Rect& r) { h.click(r.x + r.w / 2, r.y + r.h / 2); }

void SoakPlayer::answer(GameHarness& h, int n, const std::vector<Rect>& buttons, bool keypad_ok) {
    const int way = below(3);
    if (way == 0 && buttons.size() == 2) {
        click_centre(h, buttons[std::size_t(n - 1)]);
    } else if (way == 1 && keypad_ok) {
        h.key(n == 1 ? SDLK_KP_1 : SDLK_KP_2);
    } else {
        h.key(n == 1 ? SDLK_1 : SDLK_2);
    }
}

void SoakPlayer::act(GameHarness& h) {
    const Game& g = h.game();
    if (g.boot_phase) {
        boot(h);  // the boot story takes every key and click: only the planned ones come
        return;
    }
    noise(h);
    if (g.mode != Mode::menu && leave_in_ > 0 && --leave_in_ == 0) {
        if (g.fullscreen || chance(0.5))
            click_centre(h, g.menu_btn_rect);
        else
            h.key(SDLK_ESCAPE);
        return;
    }
    switch (g.mode) {
        case Mode::menu: menu(h); break;
        case Mode::runner: runner(h); break;
        case Mode::oxygen: oxygen(h); break;
        case Mode::alien: alien(h); break;
        case Mode::meteor: meteor(h); break;
    }
}

void SoakPlayer::noise(GameHarness& h) {
    // A careful attempt is never cut short by a stray key, and the menu leaves the choice of mode
    // to the player's plan; elsewhere now and then any key comes.
    const bool in_menu = h->mode == Mode::menu;
    const bool calm = careful_ || in_menu;
    if (chance(0.003)) {
        if (in_menu)
            h.key(MENU_MILD_KEYS[std::size_t(below(int(MENU_MILD_KEYS.size())))]);
        else
            h.key(MILD_KEYS[std::size_t(below(int(MILD_KEYS.size())))]);
    }
    if (!calm && chance(0.0008)) h.key(ALL_KEYS[std::size_t(below(int(ALL_KEYS.size())))]);
    if (chance(0.001)) h.key(ALL_KEYS[std::size_t(below(int(ALL_KEYS.size())))], true);  // held: dropped
    if (chance(0.001)) h.key_up(ALL_KEYS[std::size_t(below(int(ALL_KEYS.size())))]);
    if (chance(0.002)) {
        const int x = below(W), y = below(H);
        const bool hits_button = in_menu ? std::any_of(h->menu_btns.begin(), h->menu_btns.end(),
                                                       [x, y](const Rect& r) { return r.collidepoint(x, y); })
                                         : h->menu_btn_rect.collidepoint(x, y);
        const Uint8 button = chance(0.8) ? SDL_BUTTON_LEFT : chance(0.5) ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
        // Outside the menu a click acts almost anywhere (a jump, a shot, a restart): a careful player
        // does not stray there.
        if (!(calm && (hits_button || !in_menu) && button == SDL_BUTTON_LEFT)) h.click(x, y, button);
    }
    if (chance(0.0005)) h.hover(below(W), below(H));
    if (!careful_ && !in_menu && chance(0.00003)) h.quit_request();
}

void SoakPlayer::boot(GameHarness& h) {
    if (!boot_plan_ready_) {
        boot_plan_ready_ = true;
        boot_frames_ = 0;
        const int plan = first_boot_ ? 1 : below(4);
        first_boot_ = false;
        boot_skip_at_ = plan == 0 ? between(5, Game::BOOT_TITLE_T - 10)
                        : plan == 1 ? between(Game::BOOT_TITLE_T + 10, Game::BOOT_TITLE_T + 600)
                                    : -1;  // watched to the end (twice as likely)
    }
    ++boot_frames_;
    const bool in_iris = h->boot_phase == BootPhase::iris;
    if (boot_frames_ == boot_skip_at_ || (in_iris && chance(0.004))) {
        if (chance(0.08)) {
            h.key(SDLK_ESCAPE);  // ends the program from the boot story
        } else if (chance(0.3)) {
            h.click(below(W), below(H));
        } else {
            constexpr std::array<SDL_Keycode, 5> skips{SDLK_SPACE, SDLK_RETURN, SDLK_a, SDLK_1, SDLK_r};
            h.key(skips[std::size_t(below(int(skips.size())))]);
        }
    }
}

void SoakPlayer::start_attempt() {
    careful_ = attempts_++ % 2 == 0;  // in turn, so both the wins and the losses come up
    leave_in_ = focus_ ? -1 : between(300, 2000);
}

void SoakPlayer::menu(GameHarness& h) {
    const Game& g = h.game();
    if (hops_left_ > 0) {
        if (hop_in_-- <= 0) {
            h.key(JUMP_KEYS[std::size_t(below(3))]);
            --hops_left_;
            hop_in_ = between(6, 20);
        }
        return;
    }
    if (g.intro_t > 0 || !ready(0, 20, 150)) return;
    double roll = std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
    if (!focus_ && !hopped_) roll = 0.0;
    hopped_ = true;
    // Without a favourite mode the player lingers in the menu more: hops, and ends the program.
    const double hop = focus_ ? 0.15 : 0.3, leave = focus_ ? 0.02 : 0.08, close = 0.01;
    if (roll < hop) {
        hops_left_ = chance(0.8) ? 3 : between(1, 4);
        hop_in_ = 0;
        wait_ = 200;  // watch the egg come down
        return;
    }
    if (roll < hop + leave) {
        h.key(SDLK_ESCAPE);  // ends the program
        return;
    }
    if (roll < hop + leave + close) {
        h.quit_request();
        return;
    }
    const int idx = focus_ ? static_cast<int>(*focus_) - 1 : next_mode_++ % 4;
    start_attempt();
    const int way = below(3);
    if (way == 0 && g.menu_btns.size() == 4) {
        click_centre(h, g.menu_btns[std::size_t(idx)]);
    } else if (way == 1 && idx == 0) {
        h.key(chance(0.5) ? SDLK_RETURN : SDLK_KP_ENTER);
    } else {
        h.key(SDLK_1 + idx);
    }
}

void SoakPlayer::result_panel(GameHarness& h, SDL_Keycode restart_key, bool offers_endless) {
    if (offers_endless && careful_ && chance(0.75)) {
        h.key(chance(0.5) ? SDLK_SPACE : SDLK_RETURN);
        return;
    }
    // The favourite mode is mostly played again; any other mostly left for the menu.
    const bool again = chance(focus_ && h->mode == *focus_ ? 0.7 : 0.3);
    if (again && chance(0.5)) {
        h.key(restart_key);
    } else if (again) {
        h.click(between(200, W - 1), between(0, 600));
    } else if (chance(0.5)) {
        h.key(SDLK_ESCAPE);
    } else {
        click_centre(h, h->menu_btn_rect);
    }
    if (again) start_attempt();
}

void SoakPlayer::runner(GameHarness& h) {
    const Game& g = h.game();
    if (g.endless && !was_endless_) careful_ = chance(0.3);  // a careless endless run ends in the repair bay
    was_endless_ = g.endless;
    if (g.intro_t > 0) return;
    switch (g.rstate) {
        case RunnerState::play: runner_drive(h); break;
        case RunnerState::quiz:
            if (g.q_fb > 0 || !ready(100 + g.q_no, 10, 90)) return;
            if (!careful_ && chance(0.1)) {
                wait_ = 2000;  // lets the time run out
                return;
            }
            {
                const int right = g.qs[std::size_t(g.q_no)].answer == "1" ? 1 : 2;
                const int n = !careful_ ? between(1, 2) : chance(0.97) ? right : 3 - right;
                answer(h, n, g.btns, true);
            }
            break;
        case RunnerState::win:
            if (ready(200, 30, 150)) result_panel(h, SDLK_r, true);
            break;
        case RunnerState::over:
            if (ready(300, 30, 150)) result_panel(h, chance(0.5) ? SDLK_r : SDLK_SPACE, false);
            break;
        case RunnerState::repair:
            if (ready(400, 40, 300)) result_panel(h, SDLK_r, false);
            break;
    }
}

void SoakPlayer::runner_drive(GameHarness& h) {
    const Game& g = h.game();
    sig_ = -1;
    if (!careful_) {
        // Careless: now and then a jump, seldom at the right moment.
        if (chance(0.01)) shift_ = !shift_;
        if (chance(0.005)) h.key(JUMP_KEYS[std::size_t(below(3))]);
        else if (chance(0.003)) h.click(between(200, W - 1), between(0, 600));
        return;
    }
    if (g.endless && chance(1.0 / 3000)) careful_ = false;
    const bool on_ground = g.py >= GY - 1;
    if (on_ground) {
        const int hit = first_hit(g, shift_, {});
        if (hit < 0) {
            if (chance(0.01)) shift_ = !shift_;  // changed only where the look-ahead is clear
            return;
        }
        const std::optional<int> now = clear_with_ground_jump(g, shift_, 0);
        const bool later = clear_with_ground_jump(g, shift_, 1).has_value();
        if ((now && !later) || (!now && hit <= 1)) h.key(JUMP_KEYS[std::size_t(below(3))]);
        return;
    }
    if (g.jumps > 0 && first_hit(g, shift_, {}) >= 0) {
        const bool now = first_hit(g, shift_, {-1, 0}) < 0;
        const bool later = first_hit(g, shift_, {-1, 1}) < 0;
        if (now && !later) h.key(JUMP_KEYS[std::size_t(below(3))]);
    }
}

void SoakPlayer::oxygen(GameHarness& h) {
    const Game& g = h.game();
    if (g.intro_t > 0) return;
    if (g.oxstate != PlayState::play) {
        if (ready(2900 + static_cast<int>(g.oxstate), 30, 150)) result_panel(h, chance(0.5) ? SDLK_r : SDLK_SPACE, false);
        return;
    }
    if (g.ox_phase != OxPhase::choose || !ready(2000 + static_cast<int>(g.ox_dist), 5, 60)) return;
    const int right = g.ox_ob == OxObstacle::wall ? 1 : 2;
    const int n = !careful_ ? between(1, 2) : chance(0.95) ? right : 3 - right;
    if (below(4) == 0)
        h.key(n == 1 ? SDLK_a : SDLK_b);
    else
        answer(h, n, g.ox_btns, true);
}

void SoakPlayer::alien(GameHarness& h) {
    const Game& g = h.game();
    if (g.intro_t > 0) return;
    if (g.al_state != PlayState::play) {
        if (ready(3900 + static_cast<int>(g.al_state), 30, 150)) result_panel(h, chance(0.5) ? SDLK_r : SDLK_SPACE, false);
        return;
    }
    if (!ready(3000 + g.al_idx, 10, 60)) return;
    const int right = g.al_card && g.al_card->legal ? 1 : 2;
    const int n = !careful_ ? between(1, 2) : chance(0.9) ? right : 3 - right;
    answer(h, n, g.al_btns, true);
}

void SoakPlayer::meteor(GameHarness& h) {
    const Game& g = h.game();
    if (g.mt_state != PlayState::play) {
        if (ready(4900 + static_cast<int>(g.mt_state), 30, 150)) {
            const bool won = g.mt_state == PlayState::win;
            if (won && careful_) endless_waves_left_ = between(4, 20);
            if (won && chance(0.3)) {
                h.click(between(200, W - 1), between(0, 600));  // a click goes on, like Space
                return;
            }
            result_panel(h, SDLK_r, won);
        }
        return;
    }
    if (g.intro_t > 0) return;
    if (sig_ != 4000 + g.mt_wave) {
        sig_ = 4000 + g.mt_wave;
        shoot_at_y_ = between(-80, 420);
        if (g.mt_endless && careful_ && endless_waves_left_-- <= 0) careful_ = false;
    }
    if (!careful_) {
        if (chance(0.008)) {
            if (chance(0.5)) h.key(chance(0.5) ? SDLK_1 : SDLK_KP_2);
            else h.click(below(W), between(0, 640));
        }
        return;
    }
    for (const MeteorRecord& m : g.mt_meteors) {
        if (m.y < shoot_at_y_ || g.mt_cool > 0) continue;
        const bool left = m.side == Side::left;
        if (chance(0.5))
            h.key(left ? (chance(0.5) ? SDLK_1 : SDLK_KP_1) : (chance(0.5) ? SDLK_2 : SDLK_KP_2));
        else
            h.click(left ? between(200, W / 2 - 1) : between(W / 2, W - 1), between(0, 600));
    }
}
