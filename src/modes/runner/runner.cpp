// Runner mode: placeholder entry points until the mode is built.
#include "frame/game.hpp"

void Game::runner_reset() {
    rstate = RunnerState::play;
    speed = 6.0;
    q_fb = 0;
    btns.clear();
}
void Game::start_runner() {
    runner_reset();
    mode = Mode::runner;
    set_intro("模 式 一 · 经 典 跑 酷", "躲开障碍 · 集齐 10 枚月章 · 拿《月球居住证》", C_GOLD);
}
void Game::update_runner() {}
void Game::runner_jump() {}
void Game::runner_answer(int) {}
void Game::runner_go_endless() {}
void Game::save_best_runner() {}
void Game::draw_runner(Surface&, int, int) {}
