// The soak's per-frame checks catch what they are meant to: a fresh game passes them, and each
// kind of broken state is named.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "robust/invariants.hpp"
#include "support/game_harness.hpp"

namespace {

// Zero-initialises every other field, so a case sets only the lifetime pair; particle(0, 20) is
// one whose life has run out.
ParticleRecord particle(int life, int max) {
    ParticleRecord p{};
    p.life = life;
    p.max = max;
    return p;
}

struct Breakage {
    const char* name;
    std::function<void(Game&)> damage;
    const char* reported;  // the start of the fault line expected
};

// The damage has to trip the expected check before any other, since only the first fault is
// compared. Several values sit just past a limit, such as 100.5 for oxy or GY + 1 for py.
const Breakage BREAKAGES[] = {
    {"NegativeIntroTimer", [](Game& g) { g.intro_t = -1; }, "intro_t"},
    {"NegativeBannerTimer", [](Game& g) { g.msg_t = -3; }, "msg_t"},
    {"NegativeShake", [](Game& g) { g.shake = -1; }, "shake"},
    {"OxygenAboveFull", [](Game& g) { g.oxy = 100.5; }, "oxy"},
    {"FuelBelowEmpty", [](Game& g) { g.fuel = -0.01; }, "fuel"},
    {"FuelLockedWhileFull", [](Game& g) { g.fuel_locked = true; }, "fuel while locked"},
    {"RoverBelowTheGround", [](Game& g) { g.py = GY + 1; }, "py"},
    {"StationsOutOfStep", [](Game& g) { g.q_no = 1; }, "q_no differs"},
    {"ObstacleLeftBehind",
     [](Game& g) { g.obs.push_back({.x = g.cam - 400, .kind = "rock", .w = 68, .h = 40}); }, "obstacle screen x"},
    {"ParticlesPilingUp", [](Game& g) { g.parts.items.resize(5000, particle(1, 1)); },
     "parts.items"},
    {"DeadParticleKept", [](Game& g) { g.parts.items.push_back(particle(0, 20)); },
     "particle life"},
    {"OxygenModeTankNegative", [](Game& g) { g.ox_oxy = -2; }, "ox_oxy"},
    {"AlienPastTheLastTraveller", [](Game& g) { g.al_idx = 6; }, "al_idx"},
    {"MeteorExtraLife", [](Game& g) { g.mt_lives = 4; }, "mt_lives"},
    {"ThreeMeteorsInAWave", [](Game& g) { g.mt_meteors.resize(3); }, "mt_meteors"},
    {"AimWithoutItsTimer", [](Game& g) { g.mt_aim = Side::left; }, "aim shown"},
    {"FiveMenuCards", [](Game& g) { g.menu_btns.resize(5); }, "menu_btns"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Breakage; failures then show the case name instead of raw bytes.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

// One game for all cases: each starts from a fresh frame of it.
class Invariants : public ::testing::TestWithParam<Breakage> {
protected:
    static inline std::unique_ptr<GameHarness> harness_;
    static void SetUpTestSuite() { harness_ = std::make_unique<GameHarness>(); }
    static void TearDownTestSuite() { harness_.reset(); }
    static GameHarness& harness() { return *harness_; }

    // The harness is shared, so the damage of the previous case must be cleared here. t is read
    // after the reset and just before the single step, so the facts describe exactly that frame.
    void SetUp() override {
        GameHarness& h = harness();
        h->start_mode(0);
        h->to_menu();
        h->reset_all();
        t_before_ = h->t;
        h.step();
    }
    int t_before_ = 0;
};

TEST_P(Invariants, EachBrokenStateIsNamed) {
    Game& g = harness().game();
    const FrameFacts facts{.t_before = t_before_};
    // An undamaged game must pass first; otherwise a fault found later could not be put down to
    // the damage.
    const auto before = invariant_faults(g, facts);
    ASSERT_TRUE(before.empty()) << before.front();
    GetParam().damage(g);
    // No frame runs after the damage, so the same facts still apply and the game cannot repair the
    // field.
    const auto faults = invariant_faults(g, facts);
    ASSERT_FALSE(faults.empty());
    // rfind with position 0 matches only at the start: a line beginning "ox_oxy" does not satisfy
    // "oxy".
    EXPECT_EQ(faults.front().rfind(GetParam().reported, 0), 0u) << faults.front();
}

// These names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Robust, Invariants, ::testing::ValuesIn(BREAKAGES),
                         [](const ::testing::TestParamInfo<Breakage>& i) { return std::string(i.param.name); });

}  // namespace
