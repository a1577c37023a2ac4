// The alien mode's rules: the card and its verdicts, the five-traveller round, its ends and best.
#include <string>
#include <vector>

#include "alien_fixture.hpp"

TEST_F(AlienTest, RuleOverEveryDestinationAndGood) {
    // dest: 0 and 1 the Moon, 2 Earth. Only the Moon without the battery may pass.
    struct Case {
        int dest, good;
        const char* dest_word;
        const char* good_word;
        int right_verdict;  // 1 release, 2 detain
    };
    // All six goods go with the first Moon entry and with Earth. The second Moon entry needs only
    // the battery and one harmless good to show that it follows the same rule.
    const std::vector<Case> cases = {
        {0, 0, "月球", "一箱月壤", 1},   {0, 1, "月球", "3 号电池", 2},   {0, 2, "月球", "一瓶矿泉水", 1},
        {0, 3, "月球", "发光矿石", 1},   {0, 4, "月球", "星际地图", 1},   {0, 5, "月球", "一篮花种", 1},
        {1, 1, "月球", "3 号电池", 2},   {1, 5, "月球", "一篮花种", 1},   {2, 0, "地球", "一箱月壤", 2},
        {2, 1, "地球", "3 号电池", 2},   {2, 2, "地球", "一瓶矿泉水", 2}, {2, 3, "地球", "发光矿石", 2},
        {2, 4, "地球", "星际地图", 2},   {2, 5, "地球", "一篮花种", 2},
    };
    // Counts the rows to vary name and planet: row 4 takes name 4 and planet 12 % 5 = 2.
    int who = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dest_word) + " " + c.good_word);
        // Name and home planet vary and never matter.
        const int name = who % 5, planet = (who * 3) % 5;
        ++who;
        // Only 1 releases. The values 0, 3 and -1 are no real choices, and they count as detaining
        // just like 2.
        for (const int verdict : {1, 2, 0, 3, -1}) {
            SCOPED_TRACE(testing::Message() << "verdict " << verdict);
            SetUp();
            // SetUp deals a card of its own, so the draws are scripted after it, right before the
            // card they are meant for.
            script_card(name, planet, c.dest, c.good);
            g().alien_new_card();
            ASSERT_TRUE(g().al_card);
            EXPECT_EQ(g().al_card->dest, c.dest_word);
            EXPECT_EQ(g().al_card->good, c.good_word);
            const bool detains = verdict != 1;
            // For the battery to the Moon the right verdict is 2, so verdict 3 also scores 100,
            // while verdict 1 costs 20.
            const bool right = detains == (c.right_verdict == 2);
            g().al_choose(verdict);
            EXPECT_EQ(g().al_score, right ? 100 : -20);
            // A full tank of 100 loses 2 for a right verdict and 15 for a wrong one.
            EXPECT_EQ(g().al_oxy, right ? 98.0 : 85.0);
            EXPECT_EQ(g().flash, right ? 0 : 12);
            EXPECT_EQ(g().al_msg, right ? "判断正确! 得分 +100  氧气 -2" : "判断错误! 得分 -20  氧气 -15");
            EXPECT_EQ(g().al_msg_t, 60);
            // The round is new for each verdict, so the count is that of a single burst, and its
            // size tells right from wrong.
            EXPECT_EQ(g().parts.items.size(), right ? 14u : 16u);
            EXPECT_EQ(g().shake, 0);
        }
    }
}

TEST_F(AlienTest, CardWordsComeFromTheirListsInOrder) {
    // The draws are 0.9, 0.1, 0.83 and 0.92, each in the middle of its slot, so rounding cannot
    // tip them into a neighbouring word. They take the last entry of each list except for the
    // planet, which is the first.
    script_card(4, 0, 2, 5);
    g().alien_new_card();
    EXPECT_EQ(g().al_card->name, "花瓣星人");
    EXPECT_EQ(g().al_card->planet, "火星");
    EXPECT_EQ(g().al_card->dest, "地球");
    EXPECT_EQ(g().al_card->good, "一篮花种");
    // The flowers are harmless; Earth alone makes the card illegal.
    EXPECT_FALSE(g().al_card->legal);
}

TEST_F(AlienTest, FiveVerdictsEndTheRound) {
    struct Case {
        const char* name;
        bool right;
        int best_before;
        int score;
        double oxygen;
        int best_after;
    };
    // Five right give 5 * 100 points and leave 100 - 5 * 2 = 90 oxygen. Five wrong give 5 * -20
    // points and leave 100 - 5 * 15 = 25. A score of -100 must not replace a best of 0.
    const std::vector<Case> cases = {
        {"five right", true, 0, 500, 90.0, 500},
        {"five right under a higher best", true, 700, 500, 90.0, 700},
        {"five wrong keep a best of 0", false, 0, -100, 25.0, 0},
        {"five wrong keep a higher best", false, 300, -100, 25.0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g().best.alien = c.best_before;
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(g().al_state, PlayState::play);
            // Each verdict that leaves the round running deals a random card, so the known one is
            // put back every time.
            g().al_card = legal_card();
            // No update runs in this loop, so a 12 left by the last verdict would hide one that
            // failed to set the flash.
            g().flash = 0;
            g().al_choose(c.right ? 1 : 2);
            EXPECT_EQ(g().flash, c.right ? 0 : 12);
            EXPECT_EQ(g().al_idx, i + 1);
        }
        EXPECT_EQ(g().al_state, PlayState::win);  // never "over": five wrong ones leave 25
        EXPECT_EQ(g().al_score, c.score);
        EXPECT_EQ(g().al_oxy, c.oxygen);
        EXPECT_EQ(g().best.alien, c.best_after);
    }
}

TEST_F(AlienTest, EmptyTankEndsTheRoundAsLost) {
    // Less than the 15 a wrong verdict costs: 13 - 15 would be -2, and the tank stops at 0.
    g().al_oxy = 13;
    g().al_score = 40;
    g().best.alien = 10;
    g().al_card = illegal_card();
    g().al_choose(1);
    EXPECT_EQ(g().al_state, PlayState::over);
    EXPECT_EQ(g().al_oxy, 0.0);
    // A lost round counts for the best as well: 40 - 20 = 20 beats 10.
    EXPECT_EQ(g().best.alien, 20);
}

TEST_F(AlienTest, OnlyVerdictsThatDoNotEndTheRoundDrawANewCard) {
    // The name is a marker: as long as it is there, no new card has been dealt.
    const AlienCard marked{"测试星人", "测试星", "月球", "测试行李", true};
    for (int i = 0; i < 4; ++i) {
        g().al_card = marked;
        g().al_choose(1);
        ASSERT_TRUE(g().al_card);
        EXPECT_NE(g().al_card->name, marked.name);
    }
    // The fifth verdict ends the round, so the judged card has to stay.
    g().al_card = marked;
    g().al_choose(1);
    ASSERT_EQ(g().al_state, PlayState::win);
    ASSERT_TRUE(g().al_card);
    EXPECT_EQ(g().al_card->name, marked.name);

    // The same when the tank runs out first.
    SetUp();
    // A right verdict costs exactly these 2, so a tank at 0 already loses, even on a correct
    // judgement.
    g().al_oxy = 2;
    g().al_card = marked;
    g().al_choose(1);
    ASSERT_EQ(g().al_state, PlayState::over);
    EXPECT_EQ(g().al_card->name, marked.name);
}

TEST_F(AlienTest, InputAfterTheEndIsIgnored) {
    for (const PlayState end : {PlayState::win, PlayState::over}) {
        SetUp();
        for (int i = 0; i < 5; ++i) g().al_choose(1);
        g().al_state = end;
        // The marker text and the 7 differ from what a verdict sets, so an accepted verdict would
        // show. For the same reason the particles and the flash are cleared.
        g().al_msg = "旧消息";
        g().al_msg_t = 7;
        g().parts.items.clear();
        g().flash = 0;
        const int score = g().al_score, idx = g().al_idx, best = g().best.alien;
        const double oxygen = g().al_oxy;
        // A copy, because a verdict that got through could replace the card in the game.
        const AlienCard card = *g().al_card;
        for (const int verdict : {1, 2}) g().al_choose(verdict);
        EXPECT_EQ(g().al_state, end);
        EXPECT_EQ(g().al_score, score);
        EXPECT_EQ(g().al_idx, idx);
        EXPECT_EQ(g().al_oxy, oxygen);
        EXPECT_EQ(g().best.alien, best);
        EXPECT_EQ(g().al_msg, "旧消息");
        EXPECT_EQ(g().al_msg_t, 7);
        EXPECT_EQ(g().flash, 0);
        EXPECT_TRUE(g().parts.items.empty());
        EXPECT_EQ(g().al_card->name, card.name);
        EXPECT_EQ(g().al_card->good, card.good);
    }
}

TEST_F(AlienTest, FlashRunsOutTwiceAsFastAndTheMessageOnce) {
    g().al_card = illegal_card();
    g().al_choose(1);
    ASSERT_EQ(g().flash, 12);
    std::vector<int> flashes, messages;
    for (int i = 0; i < 7; ++i) {
        g().update();
        flashes.push_back(g().flash);
        messages.push_back(g().al_msg_t);
    }
    // The flash drops by 2 per update and stays at 0 once it is there, while the message drops by
    // 1 from 60.
    EXPECT_EQ(flashes, (std::vector<int>{10, 8, 6, 4, 2, 0, 0}));
    EXPECT_EQ(messages, (std::vector<int>{59, 58, 57, 56, 55, 54, 53}));
    // Far more updates than the 53 left, to show that the timer does not go below 0.
    for (int i = 0; i < 100; ++i) g().update();
    EXPECT_EQ(g().al_msg_t, 0);
}

TEST_F(AlienTest, IntroCardHoldsTheTimersButNotTheVerdict) {
    // SetUp has already put the intro away; starting again brings it back.
    g().start_alien();
    g().al_card = illegal_card();
    g().al_choose(2);  // a key during the card counts on the first card
    EXPECT_EQ(g().al_score, 100);
    EXPECT_EQ(g().al_idx, 1);
    for (int i = 0; i < 10; ++i) g().update();
    // The ten updates went to the intro card, so the message still has its full time.
    EXPECT_EQ(g().al_msg_t, 60);
}

TEST_F(AlienTest, RestartGivesAFreshRound) {
    for (int i = 0; i < 5; ++i) g().al_choose(2);
    // Nothing is drawn in this test, so a button is planted for the restart to clear.
    g().al_btns = {{1, 2, 3, 4}};
    ASSERT_NE(g().al_state, PlayState::play);
    g().start_alien();
    EXPECT_EQ(g().mode, Mode::alien);
    EXPECT_EQ(g().al_state, PlayState::play);
    EXPECT_EQ(g().al_score, 0);
    EXPECT_EQ(g().al_oxy, 100.0);
    EXPECT_EQ(g().al_idx, 0);
    EXPECT_EQ(g().al_msg, "");
    EXPECT_EQ(g().al_msg_t, 0);
    EXPECT_TRUE(g().al_btns.empty());
    EXPECT_TRUE(g().al_card);
    EXPECT_EQ(g().intro_t, 120);
    EXPECT_EQ(g().intro_title, "模 式 三 · 外 星 人 安 检");
    EXPECT_EQ(g().intro_sub, "看身份卡判断能否放行 · 共 5 位旅客");
    EXPECT_EQ(g().intro_color, C_GREEN);
}
