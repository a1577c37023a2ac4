// The menu rover hop and the easter egg it hides.
#include <gtest/gtest.h>

#include "kit/random.hpp"
#include "support/game_harness.hpp"

// y grows downwards, so the peak is the smallest y seen. The limit of 200 frames ends the loop if
// the hop never lands.
TEST(MenuHop, OneHopPeaksAndLands) {
    GameHarness h;
    Game& g = h.game();
    h.key(SDLK_SPACE);
    double top = GY;
    int frames = 0;
    // The hop does not exist until the first step handles the key, so the condition can only be
    // tested after a step.
    do {
        h.step_logic();
        ++frames;
        if (g.egg_car) top = std::min(top, g.egg_car->y);
    } while (g.egg_car && frames < 200);
    EXPECT_NEAR(top, 457.3, 1e-9);
    EXPECT_EQ(frames, 53);
    EXPECT_EQ(g.rings.items.size(), 1u) << "the landing ring";
    EXPECT_EQ(g.shake, 0);
}

TEST(MenuHop, ThreeHopsReachTheCeilingAndDropTheIcon) {
    GameHarness h;
    Game& g = h.game();
    h.key(SDLK_SPACE);
    h.key(SDLK_UP);
    h.key(SDLK_w);
    h.key(SDLK_SPACE);  // a fourth counted press changes nothing
    // All four presses are handled before any update, so the speed below is that of three presses
    // made on the ground.
    h.events();
    ASSERT_TRUE(g.egg_car);
    EXPECT_EQ(g.egg_car->presses, 3);
    EXPECT_NEAR(g.egg_car->vy, -18.4035, 1e-4);

    int updates = 0;
    while (!g.egg_serpent && updates < 100) {
        g.update();
        ++updates;
    }
    EXPECT_EQ(updates, 35) << "the update that reaches y 110 triggers";
    EXPECT_EQ(g.egg_car->phase, HopPhase::fall);
    EXPECT_EQ(g.egg_car->y, 110.0);
    EXPECT_EQ(g.shake, 59) << "set to 60, counted down once in the same update";
    EXPECT_EQ(g.egg_cool, 1800);
    EXPECT_GE(g.egg_serpent->x, 520);
    EXPECT_LE(g.egg_serpent->x, 760);
    EXPECT_NEAR(g.egg_serpent->y, -109.0267, 1e-4);

    g.menu_jump();  // presses during the scripted fall change nothing
    int fall = 0;
    while (g.egg_car && fall < 200) {
        g.update();
        ++fall;
        // Update 63 is the middle of the 126, which pins the shape of the fall as well as its
        // length.
        if (fall == 63) { EXPECT_NEAR(g.egg_car->y, 222.5, 1e-9); }
    }
    EXPECT_EQ(fall, 126);

    // The icon outlives the hop: 127 updates are behind it when the rover is gone, and 173 more
    // follow before it disappears at 300.
    int icon_updates = 1 + fall;  // the trigger's own update moved it once
    while (g.egg_serpent && icon_updates < 400) {
        g.update();
        ++icon_updates;
    }
    EXPECT_EQ(icon_updates, 300);
}

TEST(MenuHop, DuringTheCoolDownHopsArePlainAndStopAtTheCeiling) {
    GameHarness h;
    Game& g = h.game();
    // Longer than the 60 updates the loop can make, so the cool-down is in force throughout.
    g.egg_cool = 500;
    // A press before each update renews the speed of -8, so the rover keeps climbing. The exact
    // comparison with 110 needs the hop to be held at the ceiling and not to pass it.
    for (int i = 0; i < 60 && !(g.egg_car && g.egg_car->y == 110.0); ++i) {
        g.menu_jump();
        EXPECT_EQ(g.egg_car->vy, -8.0);
        EXPECT_EQ(g.egg_car->presses, 0);
        g.update();
    }
    ASSERT_TRUE(g.egg_car);
    EXPECT_EQ(g.egg_car->y, 110.0);
    EXPECT_EQ(g.egg_car->vy, 0.0);
    EXPECT_FALSE(g.egg_serpent);
}

TEST(MenuHop, StartingAModeEndsTheHopAndTheIconButNotTheCoolDown) {
    GameHarness h;
    Game& g = h.game();
    // Both records are planted in mid-course, which saves playing the three hops and the trigger.
    g.egg_car = MenuHopRecord{.phase = HopPhase::fall, .y = 200, .t = 20, .dur = 126};
    g.egg_serpent = SerpentRecord{.x = 600, .y = 100, .speed = 3};
    g.egg_cool = 1000;
    h.key(SDLK_4);
    h.step();
    EXPECT_FALSE(g.egg_car);
    EXPECT_FALSE(g.egg_serpent);
    EXPECT_EQ(g.egg_cool, 1000) << "the cool-down counts on menu frames only";
}

namespace {

// The icon's top-left corner as drawn: the first column and the first row with any pixel.
std::pair<int, int> icon_corner(Game& g) {
    // The scan relies on the layer starting transparent: any alpha above zero then comes from
    // draw_egg. With nothing drawn the result would be (W, H).
    Surface target(W, H, Surface::layer);
    g.draw_egg(target);
    int left = W, top = H;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (target.get_at(x, y).a > 0) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    return {left, top};
}

}  // namespace

TEST(MenuHop, IconJitterFollowsTheShake) {
    GameHarness h;
    Game& g = h.game();
    const Surface& icon = g.get_serpent_icon();
    EXPECT_EQ(&icon, &g.get_serpent_icon()) << "built once";
    g.egg_serpent = SerpentRecord{.x = 640, .y = 300, .speed = 0};
    g.shake = 0;
    const auto rest = icon_corner(g);
    struct Jitter {
        int shake, left, right, up, down;
    };
    // Shakes 14 and 1 give the same row, so the jitter has a least size that a fading shake does
    // not go below. Up and down can differ by a pixel, so each direction has its own column.
    const Jitter jitters[] = {{59, 15, 15, 8, 7}, {30, 8, 8, 4, 4}, {14, 3, 3, 2, 1}, {1, 3, 3, 2, 1}};
    for (const Jitter& j : jitters) {
        g.shake = j.shake;
        // Two scripted values, one for each axis, serve one drawing. Zero gives the furthest shift
        // left and up, and a value just under 1 the furthest right and down, so the script is
        // renewed before the second drawing.
        rng::script({0.0, 0.0});
        const auto low = icon_corner(g);
        rng::script({1.0 - 1e-12, 1.0 - 1e-12});
        const auto high = icon_corner(g);
        EXPECT_EQ(rest.first - low.first, j.left) << "shake " << j.shake;
        EXPECT_EQ(high.first - rest.first, j.right) << "shake " << j.shake;
        EXPECT_EQ(rest.second - low.second, j.up) << "shake " << j.shake;
        EXPECT_EQ(high.second - rest.second, j.down) << "shake " << j.shake;
    }
}
