// Meteor mode: placeholder entry points until the mode is built.
#include "frame/game.hpp"

void Game::meteor_reset() { mt_state = PlayState::play; }
void Game::start_meteor() {
    meteor_reset();
    mode = Mode::meteor;
    set_intro("模 式 四 · 流 星 雨 大 逃 杀", "转动车尾炮塔 · 挡住 10 波流星雨", C_ORANGE);
}
void Game::update_meteor() {}
void Game::mt_fire(int) {}
void Game::meteor_go_endless() {}
void Game::draw_meteor(Surface&, int, int) {}
