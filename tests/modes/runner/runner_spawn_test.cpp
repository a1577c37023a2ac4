// Laying out the world slot by slot, from scripted random values: the gap, the kind roll, the
// bottle chance and the pickup's place, in the order they are drawn.
#include <vector>

#include "runner_fixture.hpp"

TEST_F(RunnerTest, KindRollsWithAndWithoutABigRockAllowed) {
    struct Case {
        int r;
        bool can_big;
        const char* kind;  // empty: no obstacle
    };
    // With a big rock allowed the bands end at 26, 52, 74 and 92; without one its share is spread
    // and they end at 32, 64 and 92. Above 92 the slot stays empty either way.
    const std::vector<Case> cases = {
        {1, true, "crater"},   {26, true, "crater"}, {27, true, "rock"},    {52, true, "rock"},
        {53, true, "bigrock"}, {74, true, "bigrock"}, {75, true, "burn"},   {92, true, "burn"},
        {93, true, ""},        {100, true, ""},       {32, false, "crater"}, {33, false, "rock"},
        {53, false, "rock"},   {64, false, "rock"},   {65, false, "burn"},  {74, false, "burn"},
        {92, false, "burn"},   {93, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.r) + (c.can_big ? " big allowed" : " no big"));
        SetUp();
        // Four obstacles since the last big rock are enough to allow another; three are not.
        g().obs_since_rock = c.can_big ? 4 : 3;
        // The values are taken in the order scripted: gap, kind, bottle chance. 47 is the lowest
        // roll that brings no bottle, and a miss draws nothing more.
        rng::script({roll(400, 340, 580), roll(c.r, 1, 100), roll(47, 1, 100)});
        const uint64_t before = rng::draws();
        g().runner_spawn();
        EXPECT_EQ(rng::draws() - before, 3u);  // gap, kind, bottle chance (missed)
        EXPECT_TRUE(g().items.empty());
        const std::string kind = c.kind;
        if (kind.empty()) {
            EXPECT_TRUE(g().obs.empty());
            EXPECT_EQ(g().obs_since_rock, c.can_big ? 4 : 3);
            continue;
        }
        ASSERT_EQ(g().obs.size(), 1u);
        const ObstacleRecord& ob = g().obs[0];
        EXPECT_EQ(ob.kind, kind);
        EXPECT_EQ(ob.x, 1400 + 400 + 72);  // gap 400 plus int(6.0 * 12)
        EXPECT_EQ(ob.w, box_of(kind).w);
        EXPECT_EQ(ob.h, box_of(kind).h);
        EXPECT_EQ(g().obs_since_rock, kind == "bigrock" ? 0 : (c.can_big ? 5 : 4));
    }
}

// The slot is at 1400 + 400 + 72 = 1872 and half its gap of 472 is 236, so the bottle hangs at
// 1872 - 236 - 70 = 1566. The odd gap of 473 also halves to 236. Height is 560 minus the lift: 170
// gives 390.
TEST_F(RunnerTest, ABottleHangsInTheGapBeforeTheSlot) {
    struct Case {
        int gap_roll;
        int dx;
        int lift;
        double x, y0;
    };
    // gap = roll + 72 at speed 6; x = slot - gap // 2 + dx
    for (const Case& c : {Case{400, -70, 170, 1872 - 236 - 70, 390}, Case{401, 70, 70, 1873 - 236 + 70, 490}}) {
        SCOPED_TRACE("gap roll " + std::to_string(c.gap_roll));
        SetUp();
        // 46 is the highest roll that still brings a bottle, and it costs two further draws, the
        // sideways offset and the lift.
        rng::script({roll(c.gap_roll, 340, 580), roll(93, 1, 100), roll(46, 1, 100), roll(c.dx, -70, 70),
                     roll(c.lift, 70, 170)});
        const uint64_t before = rng::draws();
        g().runner_spawn();
        EXPECT_EQ(rng::draws() - before, 5u);
        EXPECT_TRUE(g().obs.empty());  // a slot without an obstacle still carries its bottle
        ASSERT_EQ(g().items.size(), 1u);
        EXPECT_EQ(g().items[0].kind, "bottle");
        EXPECT_EQ(g().items[0].x, c.x);
        EXPECT_EQ(g().items[0].y0, c.y0);
        EXPECT_EQ(g().spawn_x, 1400 + c.gap_roll + 72);
    }
}

// There is no SetUp() between slots, so the count carries over: the first big rock sets it to 0,
// four plain rocks bring it to 4, and the seventh slot's roll of 60 yields a big rock again.
TEST_F(RunnerTest, AfterABigRockFourMoreObstaclesComeFirst) {
    const int big = 60, empty = 95;  // 60 is a big rock when one is allowed, else a rock
    // Rolls per slot; empty slots do not count towards the four.
    const std::vector<int> rolls = {big, big, empty, big, big, big, big};
    const std::vector<std::string> expect = {"bigrock", "rock", "", "rock", "rock", "rock", "bigrock"};
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        rng::script({roll(400, 340, 580), roll(rolls[i], 1, 100), roll(100, 1, 100)});
        const std::size_t before = g().obs.size();
        g().runner_spawn();
        if (expect[i].empty()) {
            EXPECT_EQ(g().obs.size(), before) << "slot " << i;
        } else {
            ASSERT_EQ(g().obs.size(), before + 1) << "slot " << i;
            EXPECT_EQ(g().obs.back().kind, expect[i]) << "slot " << i;
        }
    }
}

// Endless slots draw no bottle chance, so a plain slot takes two values and one with a kit takes
// four. Empty slots count towards the eight: odd slots are empty here, and the kits still come at
// 8 and 16.
TEST_F(RunnerTest, EndlessSlotsCarryAKitOnEveryEighthAndNoBottles) {
    g().endless = true;
    g().speed = 9.0;
    for (int slot = 1; slot <= 16; ++slot) {
        std::vector<double> script = {roll(300, 250, 430), roll(slot % 2 ? 93 : 10, 1, 100)};
        if (slot % 8 == 0) {
            script.push_back(roll(-50, -50, 50));
            script.push_back(roll(80, 80, 170));
        }
        rng::script(script);
        const uint64_t before = rng::draws();
        // Worked out before the call, which moves spawn_x. At speed 9 the gap gains 90, so it is
        // 390 and the kit hangs 195 before the slot, shifted by -50.
        const double slot_x = g().spawn_x + 300 + 90;
        g().runner_spawn();
        EXPECT_EQ(rng::draws() - before, script.size()) << "slot " << slot;
        EXPECT_EQ(g().items.size(), std::size_t(slot / 8)) << "slot " << slot;
        if (slot % 8 == 0) {
            const ObstacleRecord& kit = g().items.back();
            EXPECT_EQ(kit.kind, "kit");
            EXPECT_EQ(kit.x, slot_x - 195 - 50);
            EXPECT_EQ(kit.y0, 480);
            EXPECT_EQ(g().kit_count, 0);
        }
    }
}

TEST_F(RunnerTest, TheFirstDrivingFrameLaysOutOneSlotBeyondTheScreen) {
    EXPECT_TRUE(g().obs.empty());
    EXPECT_TRUE(g().items.empty());
    frames(1);
    EXPECT_GE(g().spawn_x, 1812);
    EXPECT_LE(g().spawn_x, 2052);
    // Later frames keep the slots at most one gap past cam + 1600.
    for (int i = 0; i < 600; ++i) {
        g().iframes = 10;
        frames(1);
        ASSERT_GE(g().spawn_x, g().cam + 1600);
        // 652 is the widest gap, 580 + 72: a slot is added when spawn_x falls short of cam + 1600,
        // so it ends less than one gap beyond.
        ASSERT_LT(g().spawn_x, g().cam + 1600 + 652);
        for (const ObstacleRecord& ob : g().obs) ASSERT_GE(ob.x - g().cam, -300);
        for (const ObstacleRecord& it : g().items) ASSERT_GE(it.x - g().cam, -90);
    }
}
