// The turret's shots, the waves a spawn makes and the switch to the endless run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "meteor_fixture.hpp"

namespace {

// One row of the table: setup changes a freshly reset game, mt_fire(shot) runs once, and the rest
// is the expected state. Rows are filled by position, so the order of the fields must match the
// order of the values below.
struct FireCase {
    const char* name;
    std::function<void(Game&)> setup;
    int shot;
    // expected after the shot
    std::optional<Side> aim;
    int aim_t;
    // A hit on a meteor leaves this at 0, while a fake or an empty lane costs 26, so a good shot
    // can be followed by another at once.
    int cool;
    int score;
    std::vector<Side> meteors_left;
    std::vector<double> fakes_left;  // x of each remaining fake, in order
    std::string msg;
    int msg_t;
    // Goes up by one when the shot removes the last meteor of the wave, not with each hit.
    int wave;
    bool booming;
};

std::vector<Side> sides_of(const std::vector<MeteorRecord>& ms) {
    std::vector<Side> out;
    for (const MeteorRecord& m : ms) out.push_back(m.side);
    return out;
}
std::vector<double> xs_of(const std::vector<FakeMeteorRecord>& fs) {
    std::vector<double> out;
    for (const FakeMeteorRecord& f : fs) out.push_back(f.x);
    return out;
}

// Fields are x, y, vx, vy. The fire cases vary x alone, because reach is measured as the sideways
// distance from the lane.
FakeMeteorRecord fake_at(double x) { return {x, 100.0, 3.4, 1.5}; }

const std::string COOLING = "炮塔还在冷却, 稍等一下!";
const std::string FAKE_HIT = "打中假陨石! 它砸不下来, 但炮塔热了";
const std::string WASTED = "那边没有陨石! 炮塔冷却中…";

}  // namespace

TEST_F(MeteorTest, FireTable) {
    const double L = Game::LANE_L, R = Game::LANE_R;
    const std::vector<FireCase> cases = {
        {"cool-down refuses and keeps the aim",
         [&](Game& g) {
             g.mt_meteors = {right_at(200)};
             // With a live meteor in the right lane, a shot that got past the cool-down would
             // score 100. The older aim (left, 3 left to run) must survive the refusal too.
             g.mt_cool = 5;
             g.mt_aim = Side::left;
             g.mt_aim_t = 3;
         },
         2, Side::left, 3, 5, 0, {Side::right}, {}, COOLING, 25, 0, false},
        {"meteor still above the screen is hit",
         [&](Game& g) { g.mt_meteors = {right_at(-80)}; },
         2, Side::right, 26, 0, 100, {}, {}, "", 0, 1, true},
        {"meteor near the ground is hit, a fake by the lane is left alone",
         [&](Game& g) {
             g.mt_meteors = {left_at(530)};
             // This fake is well within the 140 px reach, yet it survives: a meteor in the aimed
             // lane is taken before any fake is looked at.
             g.mt_fakes = {fake_at(L + 10)};
         },
         1, Side::left, 26, 0, 100, {}, {L + 10}, "", 0, 1, true},
        {"first hit of a double wave leaves the wave running",
         [&](Game& g) { g.mt_meteors = {left_at(100), right_at(100)}; },
         1, Side::left, 26, 0, 100, {Side::right}, {}, "", 0, 0, false},
        {"fake 139 px from the lane is hit",
         [&](Game& g) {
             g.mt_meteors = {right_at(100)};
             g.mt_fakes = {fake_at(L + 139)};
         },
         1, Side::left, 26, 26, 0, {Side::right}, {}, FAKE_HIT, 34, 0, false},
        {"fake 140 px from the lane is out of reach",
         [&](Game& g) {
             g.mt_meteors = {left_at(100)};
             // The distance is exactly 140 and the test for reach is strict, so the shot counts as
             // wasted. Together with the 139 px row this pins the limit from both sides.
             g.mt_fakes = {fake_at(R - 140)};
         },
         2, Side::right, 26, 26, 0, {Side::left}, {R - 140}, WASTED, 32, 0, false},
        {"of two fakes in reach the first goes",
         [&](Game& g) {
             g.mt_meteors = {};
             // An empty sky in play belongs to the pause between waves, so the flag is set to
             // match. Hitting a fake must neither end that pause nor count a wave.
             g.mt_booming = true;
             // The first fake is 50 px away and the second 20 px, so the row shows that list order
             // decides, not nearness.
             g.mt_fakes = {fake_at(R + 50), fake_at(R - 20)};
         },
         2, Side::right, 26, 26, 0, {}, {R - 20}, FAKE_HIT, 34, 0, true},
        {"shot at nothing is wasted, the other side's meteor untouched",
         [&](Game& g) { g.mt_meteors = {left_at(300)}; },
         2, Side::right, 26, 26, 0, {Side::left}, {}, WASTED, 32, 0, false},
        {"any value but 1 aims right",
         [&](Game& g) { g.mt_meteors = {right_at(300)}; },
         7, Side::right, 26, 0, 100, {}, {}, "", 0, 1, true},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.name);
        g().meteor_reset();
        c.setup(g());
        // Copied after setup and before the shot, so the loop at the end can tell a meteor that
        // was moved or swapped from one left alone.
        const std::vector<MeteorRecord> before = g().mt_meteors;
        g().mt_fire(c.shot);
        EXPECT_EQ(g().mt_aim, c.aim);
        EXPECT_EQ(g().mt_aim_t, c.aim_t);
        EXPECT_EQ(g().mt_cool, c.cool);
        EXPECT_EQ(g().mt_score, c.score);
        EXPECT_EQ(sides_of(g().mt_meteors), c.meteors_left);
        EXPECT_EQ(xs_of(g().mt_fakes), c.fakes_left);
        EXPECT_EQ(g().mt_msg, c.msg);
        EXPECT_EQ(g().mt_msg_t, c.msg_t);
        EXPECT_EQ(g().mt_wave, c.wave);
        EXPECT_EQ(g().mt_booming, c.booming);
        // Whatever was not shot keeps its place.
        for (const MeteorRecord& m : g().mt_meteors) {
            bool found = false;
            // Exact comparison of doubles is fine here: a shot does no arithmetic on the
            // survivors, and no update runs in between.
            for (const MeteorRecord& b : before) found |= b.side == m.side && b.x == m.x && b.y == m.y;
            EXPECT_TRUE(found);
        }
    }
}

TEST_F(MeteorTest, HitLeavesRingBeamAndBurstAtTheMeteor) {
    // The height has a fraction so that a ring or beam end rounded to whole pixels would fail the
    // equality checks below.
    set_wave({right_at(321.5)});
    g().mt_fire(2);
    ASSERT_EQ(g().mt_booms.size(), 1u);
    EXPECT_EQ(g().mt_booms[0].x, Game::LANE_R);
    EXPECT_EQ(g().mt_booms[0].y, 321.5);
    EXPECT_EQ(g().mt_booms[0].t, 20);
    ASSERT_TRUE(g().mt_beam.has_value());
    EXPECT_EQ(*g().mt_beam, (Vec2{double(Game::LANE_R), 321.5}));
    EXPECT_EQ(g().mt_beam_t, 14);
    // The hit cleared the wave, so the 18-update pause before the next one starts with the shot
    // itself.
    EXPECT_EQ(g().mt_phase_boom, 18);
    EXPECT_EQ(g().parts.items.size(), 16u);
}

TEST_F(MeteorTest, ShotsOutsidePlayAreIgnored) {
    for (PlayState s : {PlayState::win, PlayState::over}) {
        g().meteor_reset();
        set_wave({left_at(100)});
        // Set after the wave is in place, with a meteor in the aimed lane: the state alone must
        // stop the shot, and it must leave no aim, cool-down or message.
        g().mt_state = s;
        g().mt_fire(1);
        EXPECT_EQ(g().mt_meteors.size(), 1u);
        EXPECT_FALSE(g().mt_aim.has_value());
        EXPECT_EQ(g().mt_cool, 0);
        EXPECT_EQ(g().mt_msg, "");
    }
}

TEST_F(MeteorTest, SpawnSingleOrDoubleByScriptedDraws) {
    struct Case {
        bool endless;
        int wave;
        std::vector<double> script;
        std::vector<Side> sides;
        // Counting the draws shows which decisions were rolled at all. A change in the count would
        // shift every later random result of a seeded run.
        uint64_t draws;  // random() calls the spawn makes
    };
    // In a plain run one draw picks the side: 0.2 is left, 0.7 is right. In the endless run from
    // wave 12, waves 12 and 27 are twins without a draw. Otherwise the first draw is the twin
    // chance: 0.29 gives a twin, 0.3 does not, and then a second draw picks the side, as 0.1 gives
    // left.
    const std::vector<Case> cases = {
        {false, 0, {0.2}, {Side::left}, 1},
        {false, 0, {0.7}, {Side::right}, 1},
        {false, 15, {0.1}, {Side::left}, 1},   // no twin chance outside the endless run
        {true, 11, {0.9}, {Side::right}, 1},   // nor below wave 12
        {true, 12, {}, {Side::left, Side::right}, 0},
        {true, 27, {}, {Side::left, Side::right}, 0},
        {true, 13, {0.29}, {Side::left, Side::right}, 1},
        {true, 13, {0.3, 0.1}, {Side::left}, 2},
        {true, 14, {0.5, 0.6}, {Side::right}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "endless " << c.endless << " wave " << c.wave);
        g().meteor_reset();
        // A reset leaves a meteor of its own, which would be counted with the ones spawned here.
        // The message is emptied as well, so that a text found later must come from this spawn.
        g().mt_meteors.clear();
        g().mt_msg.clear();
        g().mt_msg_t = 0;
        g().mt_endless = c.endless;
        g().mt_wave = c.wave;
        rng::script(c.script);
        // Read after the reset and the script, so the difference below holds the draws of mt_spawn
        // alone.
        const uint64_t before = rng::draws();
        g().mt_spawn();
        EXPECT_EQ(rng::draws() - before, c.draws);
        EXPECT_EQ(sides_of(g().mt_meteors), c.sides);
        for (const MeteorRecord& m : g().mt_meteors) {
            EXPECT_EQ(m.x, m.side == Side::left ? Game::LANE_L : Game::LANE_R);
            EXPECT_EQ(m.y, -80.0);
        }
        const bool twin = c.sides.size() == 2;
        EXPECT_EQ(g().mt_msg, twin ? "双陨石同落! 左右都要打!" : "");
        EXPECT_EQ(g().mt_msg_t, twin ? 60 : 0);
    }
}

TEST_F(MeteorTest, StartShowsTheIntroWithOneWaitingMeteor) {
    g().start_meteor();
    EXPECT_EQ(g().mode, Mode::meteor);
    EXPECT_EQ(g().intro_t, 120);
    EXPECT_EQ(g().intro_title, "模 式 四 · 流 星 雨 大 逃 杀");
    EXPECT_EQ(g().intro_sub, "转动车尾炮塔 · 挡住 10 波流星雨");
    EXPECT_EQ(g().intro_color, C_ORANGE);
    EXPECT_EQ(g().mt_lives, 3);
    EXPECT_EQ(g().mt_wave, 0);
    ASSERT_EQ(g().mt_meteors.size(), 1u);
    EXPECT_EQ(g().mt_meteors[0].y, -80.0);
}

TEST_F(MeteorTest, GoingEndlessKeepsWaveAndScoreAndRestoresLives) {
    // The state of a won run with leftovers in it: lost lives, a cool-down, a ring and a fake.
    // Each must be restored or removed, while wave and score carry over.
    g().mt_state = PlayState::win;
    g().mt_wave = 10;
    g().mt_score = 900;
    g().mt_lives = 1;
    g().mt_cool = 9;
    g().mt_booms = {{240, 540, 5}};
    g().mt_fakes = {fake_at(500)};
    // Emptied so that the single meteor expected at the end must come from the switch itself. Wave
    // 10 is below the twin waves, so one is the exact number.
    g().mt_meteors.clear();
    g().meteor_go_endless();
    EXPECT_EQ(g().mt_state, PlayState::play);
    EXPECT_TRUE(g().mt_endless);
    EXPECT_EQ(g().mt_lives, 3);
    EXPECT_EQ(g().mt_wave, 10);
    EXPECT_EQ(g().mt_score, 900);
    EXPECT_EQ(g().mt_cool, 0);
    EXPECT_FALSE(g().mt_booming);
    EXPECT_TRUE(g().mt_booms.empty());
    EXPECT_TRUE(g().mt_fakes.empty());
    EXPECT_EQ(g().mt_meteors.size(), 1u);
    EXPECT_EQ(g().mt_msg, "无尽模式! 陨石越来越快, 还会出现双陨石与假陨石");
    EXPECT_EQ(g().mt_msg_t, 120);
}
