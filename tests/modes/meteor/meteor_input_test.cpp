// Keys and clicks through the real event queue, and the intro card that holds the update back.
#include <functional>
#include <optional>
#include <vector>

#include "meteor_fixture.hpp"

TEST_F(MeteorTest, KeysAndClicksByState) {
    struct Case {
        const char* name;
        PlayState state;
        std::function<void(GameHarness&)> input;
        // expected after one frame's events
        PlayState state_after;
        bool endless_after;
        int score_after;
        std::optional<Side> aim_after;
        bool restarted;  // a new run: wave 0, intro card up
    };
    const std::vector<Case> cases = {
        {"key 1", PlayState::play, [](GameHarness& h) { h.key(SDLK_1); }, PlayState::play, false, 100, Side::left, false},
        {"keypad 2", PlayState::play, [](GameHarness& h) { h.key(SDLK_KP_2); }, PlayState::play, false, 0, Side::right, false},
        {"click left half", PlayState::play, [](GameHarness& h) { h.click(W / 2 - 1, 300); }, PlayState::play, false, 100, Side::left, false},
        {"click right half", PlayState::play, [](GameHarness& h) { h.click(W / 2, 300); }, PlayState::play, false, 0, Side::right, false},
        {"space on win", PlayState::win, [](GameHarness& h) { h.key(SDLK_SPACE); }, PlayState::play, true, 0, std::nullopt, false},
        {"return on win", PlayState::win, [](GameHarness& h) { h.key(SDLK_RETURN); }, PlayState::play, true, 0, std::nullopt, false},
        {"click on win", PlayState::win, [](GameHarness& h) { h.click(900, 300); }, PlayState::play, true, 0, std::nullopt, false},
        {"R on win", PlayState::win, [](GameHarness& h) { h.key(SDLK_r); }, PlayState::play, false, 0, std::nullopt, true},
        {"space on over", PlayState::over, [](GameHarness& h) { h.key(SDLK_SPACE); }, PlayState::play, false, 0, std::nullopt, true},
        {"R on over", PlayState::over, [](GameHarness& h) { h.key(SDLK_r); }, PlayState::play, false, 0, std::nullopt, true},
        {"click on over", PlayState::over, [](GameHarness& h) { h.click(100, 300); }, PlayState::play, false, 0, std::nullopt, true},
        {"key 1 on over", PlayState::over, [](GameHarness& h) { h.key(SDLK_1); }, PlayState::over, false, 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().start_meteor();
        g().intro_t = 0;
        set_wave({left_at(200.0)});
        g().mt_wave = c.state == PlayState::win ? 10 : 4;
        g().mt_state = c.state;
        c.input(harness());
        harness().events();
        EXPECT_EQ(g().mt_state, c.state_after);
        EXPECT_EQ(g().mt_endless, c.endless_after);
        EXPECT_EQ(g().mt_score, c.score_after);
        EXPECT_EQ(g().mt_aim, c.aim_after);
        EXPECT_EQ(g().mt_wave == 0, c.restarted);
        EXPECT_EQ(g().intro_t, c.restarted ? 120 : 0);
    }
}

// The card freezes the fall but not the turret: a shot then hits the meteor waiting above the
// screen, and what the shot set waits with it until the card has gone.
TEST_F(MeteorTest, AShotDuringTheIntroCard) {
    g().start_meteor();
    ASSERT_EQ(g().intro_t, 120);
    const Side side = g().mt_meteors.at(0).side;
    harness().key(side == Side::left ? SDLK_1 : SDLK_2);
    harness().step_logic(1);
    EXPECT_EQ(g().mt_score, 100);
    EXPECT_TRUE(g().mt_booming);
    harness().step_logic(100);
    EXPECT_EQ(g().mt_aim, side);
    EXPECT_EQ(g().mt_aim_t, 26);
    EXPECT_EQ(g().mt_beam_t, 14);
    EXPECT_EQ(g().mt_phase_boom, 18);
    ASSERT_EQ(g().mt_booms.size(), 1u);
    EXPECT_EQ(g().mt_booms[0].t, 20);
    EXPECT_EQ(g().mt_booms[0].y, -80.0);

    harness().step_logic(19);  // the card's last frame
    EXPECT_EQ(g().intro_t, 0);
    EXPECT_EQ(g().mt_aim_t, 26);
    harness().step_logic(1);  // the first update of the mode
    EXPECT_EQ(g().mt_aim_t, 25);
    EXPECT_EQ(g().mt_booms[0].t, 19);
    harness().step_logic(17);
    ASSERT_EQ(g().mt_meteors.size(), 1u);  // the second wave, after the full pause
    EXPECT_EQ(g().mt_wave, 1);
}
