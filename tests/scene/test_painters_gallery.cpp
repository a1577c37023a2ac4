// Every sprite painter in its typical poses, written as PNG files for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/panels.hpp"
#include "kit/random.hpp"
#include "scene/painters.hpp"
#include "support/png.hpp"

namespace {

// The ground fill comes second and overwrites the sky from row GY down to the bottom edge, so h
// has to be larger than GY.
Surface night_sky(int w, int h) {
    Surface s(w, h, Surface::opaque);
    s.fill(C_SKY_HOR);
    s.fill(C_GROUND, {0, GY, w, h - GY});
    return s;
}

// The check covers only that the file is on disk; how the sprites look is left to the person
// opening it.
void save(const Surface& s, const std::string& name) {
    const std::string path = gallery_path("painters_" + name + ".png");
    save_png(s, path);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST(PaintersGallery, Rovers) {
    // Fixes the random sequence, so whatever the painters take from rng repeats from run to run.
    rng::seed(7);
    struct Pose {
        const char* name;
        double ang;
        // Options a pose does not name keep the defaults of RoverOpts, so {} shows the standard
        // look. Named ones must follow the order in which RoverOpts declares them, or the
        // designated initialisers do not compile.
        RoverOpts opts;
    };
    for (const Pose& p : {
             Pose{"rover_level", 0.0, {}},
             Pose{"rover_level_still", 0.0, {.flame_on = false, .beam_on = false}},
             Pose{"rover_tilted_nose_down", 0.35, {.spin = 0.4}},
             Pose{"rover_tilted_nose_up", -0.35, {.flame_on = true, .flag = true, .beam_on = true, .thrust = 1.6}},
             Pose{"rover_airborne_boost", -0.2, {.beam_on = false, .thrust = 1.8, .flame_ang = 0.85}},
             Pose{"rover_no_flag", 0.0, {.flame_on = false, .flag = false}},
         }) {
        // Each pose gets a new background, since a reused one would still show the previous rover.
        Surface s = night_sky(W, H);
        draw_rover(s, PX, GY, p.ang, 0, 0.0, p.opts);
        save(s, p.name);
        save(zoomed(s, {150, 420, 250, 160}, 4), std::string(p.name) + "_zoom");
    }
}

TEST(PaintersGallery, ObstaclesAndPickups) {
    Surface s = night_sky(W, H);
    // Built once and passed to all ten draw_obstacle calls below.
    const Surface glow = radial_glow(90, C_CYAN);
    const char* ground_kinds[] = {"crater", "rock", "bigrock", "burn", "wall", "gap"};
    double x = 110;
    for (const char* kind : ground_kinds) {
        draw_obstacle(s, {.x = x, .kind = kind}, 0, 4, glow);
        // Spreads the six kinds 200 apart, at x = 110, 310, 510, 710, 910 and 1110.
        x += 200;
    }
    // The pickups share y0 = 200. Each kind is drawn twice, 100 apart, with 0 and then 30 as the
    // second-last argument, so the two looks can be compared side by side.
    draw_obstacle(s, {.x = 420, .kind = "bottle", .y0 = 200}, 0, 0, glow);
    draw_obstacle(s, {.x = 820, .kind = "kit", .y0 = 200}, 0, 0, glow);
    draw_obstacle(s, {.x = 520, .kind = "bottle", .y0 = 200}, 0, 30, glow);
    draw_obstacle(s, {.x = 920, .kind = "kit", .y0 = 200}, 0, 30, glow);
    save(s, "obstacles");
    save(zoomed(s, {0, 300, 1280, 320}, 1), "obstacles_ground");
    save(zoomed(s, {360, 130, 620, 140}, 2), "pickups_zoom");
}

TEST(PaintersGallery, SkyAndMeteorSprites) {
    Surface s = night_sky(W, H);
    // Painted before the other sprites, so they land on top of it wherever they overlap.
    paint_earth(s, 0, 0);
    draw_meteor_obj(s, 300.6, 200.4);
    draw_meteor_obj(s, 400, 200, 6);
    draw_fake_meteor(s, 600, 200, 0, 3);
    draw_fake_meteor(s, 760, 220, -2.5, 4);
    draw_alien_ship(s, 980, GY - 30, 0.0, 0);
    draw_alien_ship(s, 300, 480, 5.5, 0);
    save(s, "sky_sprites");
    save(zoomed(s, {250, 130, 580, 130}, 2), "meteors_zoom");
    // The crop spans x 860 to 1099, which puts the ship drawn at x = 980 in the middle; the one at
    // x = 300 is seen only in the full picture.
    save(zoomed(s, {860, 400, 240, 250}, 3), "saucer_zoom");
    save(zoomed(s, {1010, 170, 190, 190}, 3), "earth_zoom");
}

TEST(PaintersGallery, StarsAndHint) {
    Surface s = night_sky(W, H);
    // Stars sit at x = 492 to 762 in steps of 30; the first four get true and the other six false,
    // so the row shows both states.
    for (int i = 0; i < 10; ++i) draw_star(s, 492 + 30 * i, 50, 11, i < 4, 0);
    draw_star(s, 400, 300, 34, true, 0);
    draw_star(s, 560, 300, 34, false, 0);
    draw_top_hint(s, "空格 跳跃 · Shift 加速 · Esc 返回菜单");
    font_cache_clear();  // closed while SDL_ttf still runs
    save(s, "stars_hint");
    save(zoomed(s, {470, 28, 320, 44}, 4), "stars_row_zoom");
    save(zoomed(s, {330, 230, 300, 140}, 3), "stars_big_zoom");
}

}  // namespace
