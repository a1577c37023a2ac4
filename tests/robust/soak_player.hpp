// A seeded random player for long runs of the real Game. It looks at the game as a person looks at
// the screen and queues this frame's key presses and clicks: mostly the moves that lead on (start a
// mode, answer, dodge, shoot, continue), with a sprinkle of every other key and click. Each mode
// attempt is played either carefully (to reach the wins and the endless runs) or sloppily (to reach
// the losses), so every state of every mode comes up.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <random>

#include "frame/game.hpp"
#include "support/game_harness.hpp"

class SoakPlayer {
public:
    // focus: the one mode picked from the menu; none plays all four in turn.
    SoakPlayer(uint64_t seed, std::optional<Mode> focus);

    // Queues the input of the coming frame, read from the state the last frame left.
    void act(GameHarness& h);
    // A fresh program start: the boot story begins again.
    void restarted() { boot_plan_ready_ = false; }
    // Whether the player holds a Shift key on this frame.
    bool shift_held() const { return shift_; }

private:
    bool chance(double p);
    int below(int n);  // 0 .. n-1
    int between(int a, int b);
    // True once the state named `sig` has held for a random wait of lo..hi frames drawn when it began;
    // then a fresh wait starts, should the move leave the state as it is.
    bool ready(int sig, int lo, int hi);

    void noise(GameHarness& h);
    void boot(GameHarness& h);
    void menu(GameHarness& h);
    void runner(GameHarness& h);
    void runner_drive(GameHarness& h);
    void oxygen(GameHarness& h);
    void alien(GameHarness& h);
    void meteor(GameHarness& h);
    // After a win or a loss: restart, leave or (where offered) go on into the endless run.
    void result_panel(GameHarness& h, SDL_Keycode restart_key, bool offers_endless);
    void start_attempt();

    // One of two ways of giving the same answer: its key or a click in the middle of its button.
    void answer(GameHarness& h, int n, const std::vector<Rect>& buttons, bool keypad_ok);
    static void click_centre(GameHarness& h, const Rect& r);

    std::mt19937_64 gen_;
    std::optional<Mode> focus_;
    bool careful_ = true;
    int attempts_ = 0;
    bool shift_ = false;
    int sig_ = -1;  // the state the player is waiting in
    int wait_ = 0;  // frames before the next deliberate move
    // Boot story: the frame of the skip (-1: watch it to the end); the first start is watched into the story.
    bool boot_plan_ready_ = false;
    bool first_boot_ = true;
    int boot_frames_ = 0;
    int boot_skip_at_ = -1;
    // Menu hop: frames until the next jump of a burst, and jumps left in it.
    int hop_in_ = 0;
    int hops_left_ = 0;
    bool was_endless_ = false;  // the runner's endless run had begun on the last frame
    // Meteor: the height at which a careful player shoots the wave's meteors.
    double shoot_at_y_ = 0.0;
    int endless_waves_left_ = 0;
    // Without a favourite mode: the modes in turn, a hop on the first visit to the menu, and each
    // attempt left for the menu after a while (-1: played to its end).
    int next_mode_ = 0;
    bool hopped_ = false;
    int leave_in_ = -1;
};
