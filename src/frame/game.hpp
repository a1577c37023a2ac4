// The one state record of the game. Fields are grouped by owner; each group is given its start
// values by its owner (the frame by the constructor and reset_all, each mode by its reset method).
// Every method is defined in its owner's folder: frame/, scene/, modes/<mode>/.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/config.hpp"
#include "kit/display.hpp"
#include "kit/effects.hpp"
#include "kit/ground.hpp"
#include "kit/starfield.hpp"
#include "kit/surface.hpp"
#include "scene/painters.hpp"
#include "modes/runner/runner_records.hpp"
#include "modes/oxygen/oxygen_records.hpp"
#include "modes/alien/alien_records.hpp"
#include "modes/meteor/meteor_records.hpp"

enum class Mode { menu, runner, oxygen, alien, meteor };
enum class BootPhase { title, story, iris };
enum class RunnerState { play, quiz, win, over, repair };
enum class PlayState { play, win, over };  // the oxygen, alien and meteor modes

struct RunnerBest {
    int score = 0;
    int meters = 0;
};
struct BestScores {
    RunnerBest runner;
    int oxygen = 0;
    int alien = 0;
    int meteor = 0;
};

enum class HopPhase { fly, fall };
struct MenuHopRecord {
    HopPhase phase = HopPhase::fly;
    double y = GY;
    double vy = 0.0;
    int presses = 0;
    int t = 0;
    int dur = 0;
};
struct SerpentRecord {
    double x = 0.0, y = 0.0, speed = 0.0;
};

// Every way out of the program: shuts the media layer down and ends the process with `status`.
// Tests replace it to observe the exit instead.
extern std::function<void(int status)> exit_hook;
[[noreturn]] void quit_game();
// Music, fonts, SDL_ttf and SDL closed, in that order; also after a start-up that failed half way.
void shut_media_down();

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- frame: window, layers, boot, menu, intro, banner, shake, flash, easter egg, best ----
    static constexpr int BOOT_TITLE_T = 144;
    static constexpr int BOOT_LINE_T = 126;
    static constexpr int BOOT_IRIS_T = 120;
    static constexpr double MENU_G = 0.3;
    static constexpr double MENU_JUMP[2] = {8.0, 9.0};
    static constexpr int LANE_L = 240;
    static constexpr int LANE_R = W - 240;

    std::unique_ptr<Display> display;
    bool present_frames = true;  // measurements of the drawing alone turn the present off
    Surface screen;  // the persistent 1280 x 720 canvas every frame is drawn on
    bool fullscreen = false;
    Surface sky;
    Ground ground;
    StarField stars;
    Particles parts;
    FloatTexts floats;
    Rings rings;
    Surface glow_cyan;
    Surface vignette;
    BestScores best;
    std::vector<Rect> menu_btns;
    Rect menu_btn_rect{24, H - 68, 152, 42};
    Mode mode = Mode::menu;
    std::optional<BootPhase> boot_phase = BootPhase::title;
    int boot_t = 0;
    Surface boot_bg;
    int t = 0;
    double menu_scroll = 0.0;
    int intro_t = 0;
    int intro_total = 120;
    std::string intro_title, intro_sub;
    Color intro_color = C_GOLD;
    std::optional<MenuHopRecord> egg_car;
    int egg_cool = 0;
    std::optional<SerpentRecord> egg_serpent;
    std::optional<Surface> serpent_icon;
    int shake = 0;
    int flash = 0;
    std::string msg;
    int msg_t = 0;
    Color msg_color = C_GOLD;

    void run();
    void update();
    void handle_events();
    void handle_event(const SDL_Event& e);
    void handle_key(SDL_Keycode key);  // one key press, by the key map
    void on_click(int x, int y);
    void start_mode(int idx);
    void reset_all();
    void to_menu();
    void set_intro(std::string_view title, std::string_view sub, Color color = C_GOLD);
    void bump(std::string_view text, Color color = C_GOLD, int frames = 90);
    void toggle_fullscreen();
    Vec2 mouse_pos() const;  // frame coordinates, for hover looks

    // boot story, backdrop and vignette
    bool boot_event(const SDL_Event& e);
    void skip_boot();
    void update_boot();
    static double boot_alpha(double t, double fin, double fout, double end);
    void blit_alpha_center(Surface& surf, std::string_view text, int size, Color color, double alpha, int y);
    void draw_skip_hint(Surface& surf);
    void draw_boot();
    void draw_fade(Surface& surf);
    Surface make_boot_bg();
    static Surface make_vignette();

    // menu rover hop and easter egg
    void update_menu();
    void update_egg();
    void menu_jump();
    void spawn_serpent();
    const Surface& get_serpent_icon();
    void draw_egg(Surface& surf);
    double menu_k() const;

    // ---- scene: frame composition and shared screens (src/scene) ----
    void draw();
    void present();  // the last step of every draw
    void draw_menu_button(Surface& surf);
    void draw_intro(Surface& surf);
    void draw_earth(Surface& surf, int shx, int shy);
    void draw_menu(Surface& surf);
    std::string best_score_text(std::string_view key) const;  // empty when there is nothing to show
    // The result panel's tip line says what the keys do; most result screens share this one.
    static constexpr std::string_view RESULT_TIP = "空格 / 点击重来      R 重开      Esc / 左下角按钮 返回菜单";
    void draw_result_panel(Surface& surf, std::string_view title, std::string_view sub, Color color,
                           std::string_view tip = RESULT_TIP);

    // ---- runner (src/modes/runner) ----
    // Motion: the camera is the distance driven; the rover stays at screen x PX.
    double cam = 0.0;
    double speed = 6.0;
    double py = GY;  // rover bottom, screen px
    double vy = 0.0;
    int jumps = 1;   // air jumps left
    // Resources.
    double oxy = 100.0;
    int durability = 100;  // endless run only
    double fuel = 100.0;
    bool boosting = false;
    bool fuel_locked = false;  // boost refused until the fuel is back at 25
    int iframes = 0;
    // Score.
    int stamps = 0;
    int bonus = 0;
    // World, in world x.
    std::vector<ObstacleRecord> obs;
    std::vector<ObstacleRecord> items;
    double spawn_x = 1400.0;
    int obs_since_rock = 4;
    int kit_count = 0;
    // Supernova (endless run).
    int sn_cd = 0;
    std::optional<SupernovaRecord> sn;
    std::optional<Surface> supernova_layer;  // made by the first reset, kept for every later burst
    // Quiz stations.
    std::vector<QuizRow> qs;
    int q_no = 0;
    int q_done = 0;
    int q_total = 10;
    int q_time = 1800;
    int q_fb = 0;
    bool q_right = false;
    std::string q_ans;
    std::vector<Rect> btns;
    // Endless run.
    bool endless = false;
    double endless_m = 0.0;
    // State.
    RunnerState rstate = RunnerState::play;
    int auto_t = 0;
    std::string over_reason = "氧气耗尽";
    // Whether a Shift key is held; reads the keyboard state, tests replace it.
    std::function<bool()> boost_held = shift_held;
    static bool shift_held();

    void runner_reset();
    void start_runner();
    void update_runner();
    void runner_play();
    void runner_spawn();
    void runner_crash();
    void runner_jump();
    void runner_answer(int n);
    void runner_go_endless();
    void runner_fresh_gauges();  // full oxygen, durability and fuel; no boost
    void save_best_runner();
    int meters() const;
    int score() const;
    static int station_m(int i);
    void draw_runner(Surface& surf, int shx, int shy);
    void draw_runner_quiz(Surface& surf);
    void draw_runner_win(Surface& surf);
    void draw_runner_over(Surface& surf);
    void draw_runner_repair(Surface& surf);
    void draw_supernova(Surface& surf, const SupernovaRecord& burst);
    void draw_runner_hud(Surface& surf);

    // ---- oxygen: ox_ (src/modes/oxygen) ----
    static constexpr double OX_START_X = 1180.0;  // where each obstacle comes in
    static constexpr double OX_STOP_X = 780.0;    // where it waits for the choice
    static constexpr double OX_GONE_X = -240.0;   // strictly below this it is left behind
    static constexpr double OX_APPROACH_SPD = 7.5;
    static constexpr int OX_GOAL = 800;           // metres
    static constexpr int OX_HOP_T = 26;           // frames of the jump arc

    PlayState oxstate = PlayState::play;
    OxPhase ox_phase = OxPhase::approach;
    double ox_oxy = 100.0;  // percent of a full tank
    double ox_dist = 0.0;   // metres; grows only by choices
    OxObstacle ox_ob = OxObstacle::wall;
    double ox_ob_x = OX_START_X;  // screen x of the obstacle's centre
    double ox_scroll = 0.0;
    int ox_hop = 0;               // frames left of the jump arc
    std::vector<Rect> ox_btns;    // [A, B], as last drawn
    double ox_pass_spd = 0.0;     // set by every choice
    char ox_pass_kind = 'A';      // the answer given, set by every choice

    void oxygen_reset();
    void start_oxygen();
    void update_oxygen();
    void ox_choose(char ans);  // 'A' jump, 'B' detour
    void draw_oxygen(Surface& surf, int shx, int shy);
    void ox_new_obstacle();
    void ox_store_best(int metres);
    int ox_hop_height() const;  // the rover's lift above the ground, px

    // ---- alien: al_ (src/modes/alien) ----
    static constexpr int AL_TRAVELLERS = 5;

    PlayState al_state = PlayState::play;
    double al_oxy = 100.0;  // percent of a full tank
    int al_idx = 0;         // verdicts given so far
    int al_score = 0;       // may fall below 0
    std::string al_msg;     // the last verdict's message
    int al_msg_t = 0;       // frames it still shows
    std::optional<AlienCard> al_card;  // the card being judged; after the end, the last one judged
    std::vector<Rect> al_btns;         // [release, detain], as last drawn

    void alien_reset();
    void alien_new_card();
    void start_alien();
    void update_alien();
    void al_choose(int n);  // 1 release, anything else detain
    void al_end(PlayState end);
    void draw_alien(Surface& surf, int shx, int shy);
    void draw_al_card(Surface& surf);

    // ---- meteor: mt_ (src/modes/meteor) ----
    PlayState mt_state = PlayState::play;
    int mt_lives = 3;
    int mt_wave = 0;  // waves passed, shot down or landed
    int mt_score = 0;
    bool mt_endless = false;
    std::vector<MeteorRecord> mt_meteors;  // the current wave: one meteor, or two (left first)
    std::vector<BoomRecord> mt_booms;
    std::vector<FakeMeteorRecord> mt_fakes;
    int mt_cool = 0;  // shots are refused while above 0
    std::optional<Vec2> mt_beam;
    int mt_beam_t = 0;
    std::optional<Side> mt_aim;  // none: the barrel stands upright
    int mt_aim_t = 0;
    std::string mt_msg;
    int mt_msg_t = 0;
    bool mt_booming = false;  // the pause between two waves
    int mt_phase_boom = 18;

    void meteor_reset();
    void start_meteor();
    void update_meteor();
    void mt_spawn();
    void mt_fire(int side);  // 1 left, anything else right
    void meteor_go_endless();
    void draw_meteor(Surface& surf, int shx, int shy);
    void mt_say(std::string_view text, int frames);
    double mt_fall_speed() const;
    void mt_drop_meteors();
    void mt_end_pause();
    void mt_maybe_add_fake();
    void draw_mt_turret(Surface& surf);
    void draw_mt_hud(Surface& surf);
};
