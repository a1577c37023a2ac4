// Renders the frame's screens into PNG files for a person to look at.
#include <gtest/gtest.h>

#include <functional>

#include "kit/random.hpp"
#include "support/game_harness.hpp"
#include "support/png.hpp"

namespace {

struct Shot {
    const char* file;
    // Passed negated as skip_boot: true keeps the boot sequence running, false starts on the menu.
    bool boot;
    std::function<void(Game&)> set;
};

}  // namespace

TEST(ScreensGallery, FrameScreens) {
    const Shot shots[] = {
        {"frame_boot_title.png", true, [](Game& g) { g.boot_t = 100; }},
        {"frame_boot_story.png", true,
         [](Game& g) {
             g.boot_phase = BootPhase::story;
             g.boot_t = 126 * 2 + 60;
         }},
        {"frame_boot_iris.png", true,
         [](Game& g) {
             g.boot_phase = BootPhase::iris;
             g.boot_t = 45;
         }},
        {"frame_menu_best.png", false,
         [](Game& g) {
             g.best.runner = {1230, 118};
             g.best.oxygen = 340;
             g.best.meteor = 2100;
         }},
        {"frame_menu_egg.png", false,
         [](Game& g) {
             g.egg_car = MenuHopRecord{.phase = HopPhase::fall, .y = 180, .t = 30, .dur = 126};
             g.egg_serpent = SerpentRecord{.x = 640, .y = 260, .speed = 3};
         }},
        {"frame_intro_card.png", false,
         [](Game& g) {
             g.start_meteor();
             g.intro_t = 60;
         }},
        {"frame_result_panel.png", false,
         [](Game& g) {
             g.start_alien();
             // Clears the intro timer after the mode has started, so no intro card lies under the
             // result panel drawn later.
             g.intro_t = 0;
         }},
        {"frame_flash.png", false,
         [](Game& g) {
             g.start_oxygen();
             g.intro_t = 0;
             g.flash = 14;
         }},
        {"frame_shake.png", false,
         [](Game& g) {
             // The scripted values are set after the harness constructor has seeded rng and right
             // before draw, the call that is meant to use them.
             g.shake = 30;
             rng::script({1.0 - 1e-9, 0.0});  // the largest offsets: (6, -4)
         }},
    };
    for (const Shot& s : shots) {
        // A new game for each shot keeps timers, records and modes set by one from showing up in
        // the next.
        GameHarness h(!s.boot);
        Game& g = h.game();
        s.set(g);
        // Draws without handle_events or update, so the timers are still exactly what set wrote.
        g.draw();
        // The panel is added after draw, which would otherwise paint the frame over it. The
        // std::string makes this a comparison of text, not of pointers.
        if (std::string(s.file) == "frame_result_panel.png")
            g.draw_result_panel(g.screen, "安检完成!", "得分 320  ·  放行 3 位  ·  扣留 2 位", C_GREEN);
        save_png(g.screen, gallery_path(s.file));
    }
}
