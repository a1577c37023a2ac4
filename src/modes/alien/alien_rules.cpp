// Alien mode rules: five travellers show their ID cards; each is released (1) or detained (2).
// Only a traveller bound for the Moon without the battery in the luggage may pass.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "frame/game.hpp"
#include "kit/random.hpp"
#include "kit/tables.hpp"

namespace {

constexpr std::string_view MOON = "月球";
constexpr std::string_view BATTERY = "3 号电池";

template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& words) {
    return rng::choice(std::span<const std::string_view>(words));
}

}  // namespace

void Game::alien_new_card() {
    AlienCard card;
    card.name = pick(NAMES);
    card.planet = pick(PLANETS);
    card.dest = pick(DESTINATIONS);
    card.good = pick(GOODS);
    card.legal = card.dest == MOON && card.good != BATTERY;
    al_card = card;
}

void Game::alien_reset() {
    al_state = PlayState::play;
    al_oxy = 100.0;
    al_idx = 0;
    al_score = 0;
    al_msg.clear();
    al_msg_t = 0;
    al_card.reset();
    al_btns.clear();
    alien_new_card();
}

void Game::start_alien() {
    alien_reset();
    mode = Mode::alien;
    set_intro("模 式 三 · 外 星 人 安 检", "看身份卡判断能否放行 · 共 5 位旅客", C_GREEN);
}

void Game::al_end(PlayState end) {
    al_state = end;
    best.alien = std::max(best.alien, al_score);
}

void Game::al_choose(int n) {
    if (al_state != PlayState::play || !al_card) return;
    const bool right = (n == 1) == al_card->legal;
    if (right) {
        al_score += 100;
        al_oxy -= 2;
        al_msg = "判断正确! 得分 +100  氧气 -2";
        parts.spawn(900, GY - 90, 14, {C_GREEN, C_CYAN}, {.speed = {1.5, 5}, .life = {18, 30}, .gravity = 0.04});
    } else {
        al_score -= 20;
        al_oxy -= 15;
        al_msg = "判断错误! 得分 -20  氧气 -15";
        flash = 12;
        parts.spawn(900, GY - 90, 16, {C_RED, C_ORANGE}, {.speed = {2, 6}, .life = {18, 30}, .gravity = 0.14});
    }
    al_msg_t = 60;
    ++al_idx;
    if (al_oxy <= 0) {
        al_oxy = 0;
        al_end(PlayState::over);
    } else if (al_idx >= AL_TRAVELLERS) {
        al_end(PlayState::win);
    } else {
        alien_new_card();
    }
}

// The frame has already lowered the flash once this frame: here it runs out twice as fast.
void Game::update_alien() {
    if (al_msg_t > 0) --al_msg_t;
    if (flash > 0) --flash;
}
