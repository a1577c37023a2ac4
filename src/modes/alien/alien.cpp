// Alien mode: placeholder entry points until the mode is built.
#include "frame/game.hpp"

void Game::alien_reset() {
    al_state = PlayState::play;
    al_btns.clear();
}
void Game::start_alien() {
    alien_reset();
    mode = Mode::alien;
    set_intro("模 式 三 · 外 星 人 安 检", "看身份卡判断能否放行 · 共 5 位旅客", C_GREEN);
}
void Game::update_alien() {}
void Game::al_choose(int) {}
void Game::draw_alien(Surface&, int, int) {}
