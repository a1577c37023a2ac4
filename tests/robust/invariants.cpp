/*
 * Compares a Game with fixed ranges and with rules that tie its fields together, and gathers a
 * line of text for every rule that fails. One Faults collector passes through five checks, the
 * first for the state shared by all modes and then one for each playable mode, and its lines are
 * the result. A failure stops nothing, so one call reports all the broken rules in the order of
 * the checks. Each mode is checked whichever one is being played, so the fields of an idle mode
 * must keep to their ranges as well.
 */
#include "robust/invariants.hpp"

#include <cmath>
#include <sstream>

#include "kit/cache.hpp"

namespace {

// Generous bounds for lists the game keeps short by culling; a leak of records breaks them quickly.
constexpr std::size_t MAX_PARTICLES = 3000;
constexpr std::size_t MAX_FLOATS = 80;
constexpr std::size_t MAX_RINGS = 80;
constexpr std::size_t MAX_OBSTACLES = 16;
constexpr std::size_t MAX_PICKUPS = 16;
constexpr std::size_t MAX_BOOMS = 12;
constexpr std::size_t MAX_FAKES = 30;
constexpr std::size_t MAX_QUESTIONS = 400;
// 20 is the cap on the endless run's speed and 1.65 the boost, 33 px together; the culling and
// spawn limits below allow for such a step.
constexpr double MAX_STEP = 20.0 * 1.65;  // the fastest the runner's camera moves in one frame

class Faults {
public:
    std::vector<std::string> lines;

    void expect(bool ok, const std::string& what) {
        if (!ok) lines.push_back(what);
    }
    // Both ends are allowed. Value and limits may be of different types, but a size needs unsigned
    // limits, hence std::size_t{10} and 1u below, so that no signed number is compared with it.
    template <class T, class L, class H>
    void within(const char* name, T v, L lo, H hi) {
        // Written as a negation so that a NaN, which fails both comparisons, is reported instead
        // of slipping through.
        if (!(v >= lo && v <= hi)) {
            std::ostringstream o;
            o << name << " = " << v << ", outside [" << lo << ", " << hi << "]";
            lines.push_back(o.str());
        }
    }
    void at_most(const char* name, std::size_t n, std::size_t limit) { within(name, n, std::size_t{0}, limit); }
    // For lists that are either empty or complete: with {0, 2} allowed, a single button is a
    // fault.
    void sizes(const char* name, std::size_t n, std::initializer_list<std::size_t> allowed) {
        for (std::size_t a : allowed)
            if (n == a) return;
        std::ostringstream o;
        o << name << " holds " << n << " entries";
        lines.push_back(o.str());
    }
};

template <class E>
int as_int(E e) {
    return static_cast<int>(e);
}

void check_frame(const Game& g, const FrameFacts& f, Faults& out) {
    out.within("mode", as_int(g.mode), 0, 4);
    out.expect(g.t == f.t_before + 1, "t did not advance by one");
    if (g.boot_phase) {
        out.within("boot_phase", as_int(*g.boot_phase), 0, 2);
        const int story_t = Game::BOOT_LINE_T * 5;
        // Each boot phase has its own length, so boot_t is measured against the one now running;
        // the story lasts five times BOOT_LINE_T.
        const int limit = *g.boot_phase == BootPhase::title   ? Game::BOOT_TITLE_T
                          : *g.boot_phase == BootPhase::story ? story_t
                                                              : Game::BOOT_IRIS_T;
        out.within("boot_t", g.boot_t, 0, limit);
    }
    // Equal limits demand one exact value, and a fault still shows the value found.
    out.within("intro_total", g.intro_total, 120, 120);
    out.within("intro_t", g.intro_t, 0, g.intro_total);
    out.within("msg_t", g.msg_t, 0, 150);
    out.within("shake", g.shake, 0, 60);
    out.within("flash", g.flash, 0, 14);
    out.within("egg_cool", g.egg_cool, 0, 1800);
    if (g.egg_car) {
        const MenuHopRecord& car = *g.egg_car;
        out.within("egg_car.y", car.y, 110.0, double(GY));
        out.within("egg_car.presses", car.presses, 0, 3);
        if (car.phase == HopPhase::fall) out.within("egg_car.t", car.t, 0, car.dur);
    }
    if (g.egg_serpent) out.within("egg_serpent.y", g.egg_serpent->y, -112.0, H + 60.0);
    out.sizes("menu_btns", g.menu_btns.size(), {0, 4});

    out.at_most("parts.items", g.parts.items.size(), MAX_PARTICLES);
    out.at_most("floats.items", g.floats.items.size(), MAX_FLOATS);
    out.at_most("rings.items", g.rings.items.size(), MAX_RINGS);
    // A life of 0 is a fault: a record that has run out must be gone from its list by the end of
    // the frame.
    for (const ParticleRecord& p : g.parts.items) out.within("particle life", p.life, 1, p.max);
    for (const FloatTextRecord& ft : g.floats.items) out.within("float life", ft.life, 1, ft.max);
    for (const RingRecord& r : g.rings.items) out.within("ring life", r.life, 1, r.max);
    out.at_most("surface cache", surface_cache_size(), SURFACE_CACHE_LIMIT);
}

void check_runner(const Game& g, const FrameFacts& f, Faults& out) {
    out.within("rstate", as_int(g.rstate), 0, 4);
    out.within("py", g.py, -1e9, double(GY));
    // Checked after driving frames alone, since a jump sets vy while the rover is still at GY and
    // the next driving frame lifts it.
    if (f.runner_drove && g.py == GY) out.expect(g.vy == 0.0, "runner on the ground with vy != 0");
    out.within("vy", g.vy, JUMP_V, MAX_FALL);
    out.within("jumps", g.jumps, 0, 1);
    out.within("oxy", g.oxy, 0.0, 100.0);
    out.within("durability", g.durability, 0, 100);
    out.within("fuel", g.fuel, 0.0, 100.0);
    // The lock is lifted early in a frame that finds fuel at 25 or more, before refilling adds
    // 0.12. A frame that starts at 24.95 thus ends still locked at 25.07.
    if (g.fuel_locked) out.within("fuel while locked", g.fuel, 0.0, 25.0 + 0.12);
    out.within("iframes", g.iframes, 0, 55);
    out.within("speed", g.speed, 6.0, MAX_STEP);
    out.within("cam", g.cam, 0.0, 1e12);
    out.within("stamps", g.stamps, 0, 1 << 20);
    out.within("bonus", g.bonus, 0, 1 << 30);
    out.within("obs_since_rock", g.obs_since_rock, 0, 1 << 20);
    out.within("kit_count", g.kit_count, 0, 7);
    out.within("sn_cd", g.sn_cd, 0, 18000);
    if (g.sn) {
        out.within("sn.t", g.sn->t, 0, 150);
        out.expect(std::abs(g.sn->r - 9.0 * g.sn->t) < 1e-6, "supernova radius not 9 per frame of age");
    }
    out.at_most("obs", g.obs.size(), MAX_OBSTACLES);
    out.at_most("items", g.items.size(), MAX_PICKUPS);
    // Culling happens on driving frames; a run that ended mid-frame may keep one frame's worth.
    for (const ObstacleRecord& o : g.obs) out.within("obstacle screen x", o.x - g.cam, -300.0 - MAX_STEP, 1e9);
    for (const ObstacleRecord& it : g.items) out.within("pickup screen x", it.x - g.cam, -90.0 - MAX_STEP, 1e9);
    // The limit adds up W + 320, the widest gap roll of 580 and twelve times the fastest step, 33
    // * 12 = 396, with another 1200 on top.
    out.within("spawn_x ahead of the camera", g.spawn_x - g.cam, -1e9, W + 320.0 + 580 + MAX_STEP * 12 + 1200);

    out.within("qs", g.qs.size(), std::size_t{10}, MAX_QUESTIONS);
    out.within("q_done", g.q_done, 0, int(g.qs.size()));
    if (!g.endless) out.expect(g.q_no == g.q_done, "q_no differs from q_done in the normal run");
    out.within("q_time", g.q_time, 0, 1800);
    out.within("q_fb", g.q_fb, 0, 80);
    out.within("auto_t", g.auto_t, 0, 160);
    out.sizes("btns", g.btns.size(), {0, 2});
    if (g.rstate == RunnerState::quiz) out.expect(!g.endless, "a quiz station in the endless run");
    if (g.rstate == RunnerState::repair) out.expect(g.endless, "repair outside the endless run");
    if (g.rstate == RunnerState::win) out.within("stamps at the win", g.stamps, g.q_total, g.q_total);
    if (g.rstate == RunnerState::over) out.expect(!g.endless, "run over in the endless run");
}

void check_oxygen(const Game& g, Faults& out) {
    out.within("oxstate", as_int(g.oxstate), 0, 2);
    out.within("ox_phase", as_int(g.ox_phase), 0, 2);
    out.within("ox_oxy", g.ox_oxy, 0.0, 100.0);
    out.within("ox_dist", g.ox_dist, 0.0, Game::OX_GOAL + 80.0);
    out.within("ox_hop", g.ox_hop, 0, Game::OX_HOP_T);
    out.sizes("ox_btns", g.ox_btns.size(), {0, 2});
    // The obstacle comes down from OX_START_X to OX_STOP_X, waits at exactly that x while the
    // player chooses, then moves on to OX_GONE_X, which its last step may pass by up to 26.
    if (g.ox_phase == OxPhase::approach) out.within("ox_ob_x approaching", g.ox_ob_x, Game::OX_STOP_X, Game::OX_START_X);
    if (g.ox_phase == OxPhase::choose) out.within("ox_ob_x waiting", g.ox_ob_x, Game::OX_STOP_X, Game::OX_STOP_X);
    if (g.ox_phase == OxPhase::pass) out.within("ox_ob_x passing", g.ox_ob_x, Game::OX_GONE_X - 26.0, Game::OX_STOP_X);
    if (g.oxstate == PlayState::win) out.within("ox_dist at the win", g.ox_dist, double(Game::OX_GOAL), Game::OX_GOAL + 80.0);
    if (g.oxstate == PlayState::over) out.within("ox_oxy at the loss", g.ox_oxy, 0.0, 0.0);
}

void check_alien(const Game& g, Faults& out) {
    out.within("al_state", as_int(g.al_state), 0, 2);
    out.within("al_oxy", g.al_oxy, 0.0, 100.0);
    // AL_TRAVELLERS itself is allowed here because the index stands there once the last traveller
    // is dealt with; while in play it is held to one less.
    out.within("al_idx", g.al_idx, 0, Game::AL_TRAVELLERS);
    out.within("al_score", g.al_score, -20 * Game::AL_TRAVELLERS, 100 * Game::AL_TRAVELLERS);
    out.within("al_msg_t", g.al_msg_t, 0, 60);
    out.expect(g.al_card.has_value(), "no ID card");
    out.sizes("al_btns", g.al_btns.size(), {0, 2});
    if (g.al_state == PlayState::play) out.within("al_idx in play", g.al_idx, 0, Game::AL_TRAVELLERS - 1);
    if (g.al_state == PlayState::win) out.within("al_idx at the win", g.al_idx, Game::AL_TRAVELLERS, Game::AL_TRAVELLERS);
}

void check_meteor(const Game& g, Faults& out) {
    out.within("mt_state", as_int(g.mt_state), 0, 2);
    out.within("mt_lives", g.mt_lives, 0, 3);
    if (g.mt_state == PlayState::over) out.within("mt_lives at the loss", g.mt_lives, 0, 0);
    if (g.mt_state == PlayState::play) out.within("mt_lives in play", g.mt_lives, 1, 3);
    out.within("mt_wave", g.mt_wave, 0, 1 << 20);
    if (!g.mt_endless) out.within("mt_wave before the endless run", g.mt_wave, 0, 10);
    out.within("mt_score", g.mt_score, 0, 1 << 30);
    out.expect(g.mt_score % 100 == 0, "mt_score not a multiple of 100");
    out.at_most("mt_meteors", g.mt_meteors.size(), 2);
    // Outside the pause a running game has one or two meteors in the air; during the pause the
    // next rule demands none.
    if (g.mt_state == PlayState::play && !g.mt_booming) out.within("mt_meteors falling", g.mt_meteors.size(), 1u, 2u);
    if (g.mt_booming) out.expect(g.mt_meteors.empty(), "meteors falling during the pause");
    for (const MeteorRecord& m : g.mt_meteors) {
        out.within("meteor y", m.y, -80.0, GY - 24.0);
        const double lane = m.side == Side::left ? Game::LANE_L : Game::LANE_R;
        // The comparison is exact because a meteor falls straight down with its lane's own x, so
        // even a tiny drift is a fault.
        out.expect(m.x == lane, "meteor off its lane");
    }
    out.at_most("mt_booms", g.mt_booms.size(), MAX_BOOMS);
    for (const BoomRecord& b : g.mt_booms) out.within("boom t", b.t, 1, 20);
    out.at_most("mt_fakes", g.mt_fakes.size(), MAX_FAKES);
    for (const FakeMeteorRecord& fk : g.mt_fakes) {
        out.within("fake x", fk.x, -100.0, W + 100.0);
        out.within("fake y", fk.y, -20.0, GY - 20.0);
    }
    out.within("mt_cool", g.mt_cool, 0, 26);
    out.within("mt_beam_t", g.mt_beam_t, 0, 14);
    // The beam and its timer must change together: code that clears one has to clear the other
    // within the same frame.
    out.expect(g.mt_beam.has_value() == (g.mt_beam_t > 0), "beam shown without its timer, or the reverse");
    out.within("mt_aim_t", g.mt_aim_t, 0, 26);
    out.expect(g.mt_aim.has_value() == (g.mt_aim_t > 0), "aim shown without its timer, or the reverse");
    out.within("mt_msg_t", g.mt_msg_t, 0, 120);
    out.within("mt_phase_boom", g.mt_phase_boom, 0, 18);
}

}  // namespace

// facts must describe the very frame that led to g: with an old t_before the rule on t fails
// though the game is right.
std::vector<std::string> invariant_faults(const Game& g, const FrameFacts& facts) {
    Faults out;
    check_frame(g, facts, out);
    check_runner(g, facts, out);
    check_oxygen(g, out);
    check_alien(g, out);
    check_meteor(g, out);
    return out.lines;
}
