// Oxygen mode: placeholder entry points until the mode is built.
#include "frame/game.hpp"

void Game::oxygen_reset() {
    oxstate = PlayState::play;
    ox_btns.clear();
}
void Game::start_oxygen() {
    oxygen_reset();
    mode = Mode::oxygen;
    set_intro("模 式 二 · 氧 气 保 卫 战", "高墙要跳 · 裂缝要绕 · 跑满 800 米", C_CYAN);
}
void Game::update_oxygen() {}
void Game::ox_choose(char) {}
void Game::draw_oxygen(Surface&, int, int) {}
