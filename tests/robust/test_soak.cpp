// Long seeded random play of the real Game, frame by frame: after every frame the invariants hold,
// every state of the played modes comes up, and the memory in use levels off.
// A failing run names its seed; SOAK_SEED=<seed> replays it (every case then uses that seed).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/cache.hpp"
#include "robust/invariants.hpp"
#include "robust/soak_player.hpp"
#include "support/game_harness.hpp"

namespace {

#ifdef STARPORT_SANITIZED
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

// Resident memory of this process in bytes.
// Free heap pages that the allocator keeps for reuse go back to the system first, so the figure
// shows what the program holds rather than how glibc happened to place freed frames' buffers.
long resident_bytes() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// The names of the states the game is in after a frame.
std::vector<std::string> states_of(const Game& g) {
    std::vector<std::string> s;
    if (g.boot_phase) {
        constexpr const char* names[] = {"boot title", "boot story", "boot iris"};
        s.push_back(names[static_cast<int>(*g.boot_phase)]);
        if (*g.boot_phase != BootPhase::iris) return s;
    }
    if (g.fullscreen) s.push_back("fullscreen");
    if (g.intro_t > 0) s.push_back("intro card");
    if (g.egg_car) s.push_back(g.egg_car->phase == HopPhase::fall ? "egg fall" : "menu hop");
    if (g.egg_serpent) s.push_back("serpent");
    switch (g.mode) {
        case Mode::menu: s.push_back("menu"); break;
        case Mode::runner: {
            constexpr const char* names[] = {"runner play", "runner quiz", "runner win", "runner over", "runner repair"};
            s.push_back(names[static_cast<int>(g.rstate)]);
            if (g.rstate == RunnerState::quiz && g.q_fb > 0) s.push_back("runner answered");
            if (g.endless) s.push_back("runner endless");
            if (g.boosting) s.push_back("runner boost");
            if (g.fuel_locked) s.push_back("runner fuel locked");
            if (g.sn) s.push_back("runner supernova");
            break;
        }
        case Mode::oxygen: {
            constexpr const char* phases[] = {"oxygen approach", "oxygen choose", "oxygen pass"};
            constexpr const char* ends[] = {"", "oxygen win", "oxygen over"};
            s.push_back(g.oxstate == PlayState::play ? phases[static_cast<int>(g.ox_phase)]
                                                     : ends[static_cast<int>(g.oxstate)]);
            break;
        }
        case Mode::alien: {
            constexpr const char* names[] = {"alien play", "alien win", "alien over"};
            s.push_back(names[static_cast<int>(g.al_state)]);
            break;
        }
        case Mode::meteor: {
            constexpr const char* names[] = {"meteor play", "meteor win", "meteor over"};
            s.push_back(names[static_cast<int>(g.mt_state)]);
            if (g.mt_booming) s.push_back("meteor pause");
            if (g.mt_endless) s.push_back("meteor endless");
            if (g.mt_meteors.size() == 2) s.push_back("meteor double wave");
            if (!g.mt_fakes.empty()) s.push_back("meteor fake");
            break;
        }
    }
    return s;
}

struct SoakCase {
    const char* name;
    std::optional<Mode> focus;  // the one mode picked in the menu; none: all four in turn
    int frames;                 // the normal build's share of the 100,000 frames
    int frames_sanitized;       // the sanitized build's share of the 20,000
    uint64_t seed;
    std::vector<std::string> must_visit;       // in every build
    std::vector<std::string> must_visit_long;  // only in the normal build's longer run
};

void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> BOOT_AND_MENU{"boot title", "boot story", "boot iris", "menu", "intro card"};

std::vector<std::string> with_boot(std::vector<std::string> states) {
    states.insert(states.end(), BOOT_AND_MENU.begin(), BOOT_AND_MENU.end());
    return states;
}

// The alien mode cannot be lost: five wrong verdicts cost 75 of its 100 oxygen.
const std::vector<SoakCase> CASES{
    {"Runner", Mode::runner, 34000, 6000, 11, with_boot({"runner play", "runner quiz", "runner answered"}),
     {"runner win", "runner over", "runner repair", "runner endless", "runner boost", "runner fuel locked"}},
    {"Oxygen", Mode::oxygen, 12000, 2500, 21, with_boot({"oxygen approach", "oxygen choose", "oxygen pass"}),
     {"oxygen win", "oxygen over"}},
    {"Alien", Mode::alien, 8000, 2000, 31, with_boot({"alien play", "alien win"}), {}},
    {"Meteor", Mode::meteor, 24000, 4500, 41, with_boot({"meteor play", "meteor pause"}),
     {"meteor win", "meteor over", "meteor endless", "meteor double wave", "meteor fake"}},
    {"AllModes", std::nullopt, 22000, 5000, 51, with_boot({"runner play", "menu hop"}),
     {"oxygen choose", "alien play", "meteor play", "egg fall", "serpent", "fullscreen", "exit"}},
};

std::optional<uint64_t> seed_from_env() {
    const char* s = std::getenv("SOAK_SEED");
    if (!s || !*s) return std::nullopt;
    return std::strtoull(s, nullptr, 10);
}

// SOAK_FRAMES=<n> runs n frames instead, to look further or to stop soon after a replayed fault.
std::optional<int> frames_from_env() {
    const char* s = std::getenv("SOAK_FRAMES");
    if (!s || !*s) return std::nullopt;
    return std::atoi(s);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, InvariantsHoldAndEveryStateComesUp) {
    const SoakCase& c = GetParam();
    const uint64_t seed = seed_from_env().value_or(c.seed);
    const int frames = frames_from_env().value_or(SANITIZED ? c.frames_sanitized : c.frames);
    SCOPED_TRACE("soak seed " + std::to_string(seed) + " (replay: SOAK_SEED=" + std::to_string(seed) + ")");

    SoakPlayer player(seed, c.focus);
    int starts = 0;
    std::unique_ptr<GameHarness> h;
    // Every way out of the game ends the program: the player then starts it again.
    auto start_program = [&] {
        h.reset();
        h = std::make_unique<GameHarness>(false, seed + static_cast<uint64_t>(starts++));
        h->game().boost_held = [&player] { return player.shift_held(); };
        player.restarted();
    };
    start_program();

    std::set<std::string> visited;
    std::vector<std::string> last;
    const bool verbose = std::getenv("SOAK_VERBOSE") != nullptr;  // prints every change of state
    long resident_at_half = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == frames / 2) resident_at_half = resident_bytes();
        player.act(*h);
        Game& g = h->game();
        try {
            g.handle_events();
        } catch (const GameExit& e) {
            ASSERT_EQ(e.status, 0) << "frame " << frame;
            visited.insert("exit");
            start_program();
            continue;
        }
        const bool drives = g.mode == Mode::runner && g.intro_t == 0 && g.rstate == RunnerState::play;
        FrameFacts facts{.t_before = g.t};
        g.update();
        facts.runner_drove = drives && g.mode == Mode::runner && g.rstate == RunnerState::play;
        g.draw();
        const std::vector<std::string> faults = invariant_faults(g, facts);
        ASSERT_TRUE(faults.empty()) << "frame " << frame << " of seed " << seed << ":" << joined(faults);
        std::vector<std::string> now = states_of(g);
        if (verbose && now != last) std::printf("frame %d:%s\n", frame, joined(now).c_str());
        if (verbose && g.mode == Mode::runner && g.iframes == 55 && facts.runner_drove)
            std::printf("frame %d: runner crash, oxygen %.1f, durability %d, station %d\n", frame, g.oxy,
                        g.durability, g.q_done);
        if (verbose && frame % 1000 == 0)
            std::printf("frame %d: resident %ld KB, %zu cached layers\n", frame, resident_bytes() >> 10,
                        surface_cache_size());
        for (const std::string& s : now) visited.insert(s);
        last = std::move(now);
    }

    std::string seen;
    for (const std::string& s : visited) seen += "[" + s + "] ";
    std::printf("soak %s, seed %llu, %d frames, %d program starts: %s\n", c.name,
                static_cast<unsigned long long>(seed), frames, starts, seen.c_str());
    for (const std::string& s : c.must_visit) EXPECT_TRUE(visited.count(s)) << "never reached: " << s;
    if (!SANITIZED) {
        for (const std::string& s : c.must_visit_long) EXPECT_TRUE(visited.count(s)) << "never reached: " << s;
    }
    if (!SANITIZED) {
        // The sanitizers' allocator holds freed memory back, so only the normal build measures it.
        const long growth = resident_bytes() - resident_at_half;
        EXPECT_LT(growth, 5L << 20) << "resident memory grew by " << growth << " bytes over the last half";
    }
}

INSTANTIATE_TEST_SUITE_P(Robust, Soak, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SoakCase>& i) { return std::string(i.param.name); });

}  // namespace
