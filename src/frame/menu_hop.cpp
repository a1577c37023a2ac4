// The menu rover hop: three counted hops in one airborne spell reach the ceiling, shake the screen
// and drop the two-snake icon; a 30-second cool-down follows.
#include <algorithm>
#include <cmath>

#include "frame/game.hpp"
#include "kit/draw.hpp"
#include "kit/pymath.hpp"
#include "kit/random.hpp"
#include "kit/tables.hpp"

namespace {

constexpr double CEILING = 110.0;  // the rover's ground-contact y at the top
// Counted in updates: at 60 a second the fall lasts 2.1 seconds.
constexpr int FALL_T = 126;
constexpr int EGG_COOL = 1800;
constexpr int ICON = 112;
constexpr double CAR_X = 132;

// The points are fractions of the icon's side; dx and dy are added after scaling, so they are in
// pixels.
template <std::size_t N>
std::vector<Vec2> scaled(const std::array<Vec2, N>& pts, double dx = 0, double dy = 0) {
    std::vector<Vec2> out;
    out.reserve(N);
    for (const Vec2& p : pts) out.push_back({p.x * ICON + dx, p.y * ICON + dy});
    return out;
}

}  // namespace

void Game::update_menu() { update_egg(); }

// The record exists only while the rover is off the ground, so the first press creates it and
// landing clears the press count with it. Presses during the fall are ignored. During the
// cool-down each press gives a fixed small hop and leaves the count alone, so it cannot set off
// the ceiling event.
void Game::menu_jump() {
    if (!egg_car) egg_car = MenuHopRecord{};
    MenuHopRecord& car = *egg_car;
    if (car.phase != HopPhase::fly) return;
    if (egg_cool > 0) {
        car.vy = -8.0;
        return;
    }
    if (car.presses >= 3) return;
    const int n = ++car.presses;
    // The first two hops take their speeds from the table, negated because y grows downwards. The
    // third uses sqrt(2 * g * distance), the speed that just covers the distance left to the
    // ceiling, plus 12% because stepping once per update rises slightly less than the formula. The
    // floor of 1.0 keeps the root valid when the rover is already at the ceiling.
    if (n <= 2)
        car.vy = -MENU_JUMP[n - 1];
    else
        car.vy = -std::sqrt(std::max(1.0, 2 * MENU_G * (car.y - CEILING))) * 1.12;
}

void Game::update_egg() {
    if (egg_cool > 0) egg_cool -= 1;
    if (egg_car && egg_car->phase == HopPhase::fall) {
        MenuHopRecord& car = *egg_car;
        car.t += 1;
        // Squaring k makes the fall start slowly and speed up: at t = 63 of 126, k is 0.5 and y is
        // 110 + 450 * 0.25 = 222.5.
        const double k = std::min(1.0, car.t / static_cast<double>(car.dur));
        car.y = CEILING + (GY - CEILING) * k * k;
        if (k >= 1.0) {
            car.y = GY;
            // This destroys the record that car refers to, so the effects below use constants and
            // car must not be read again.
            egg_car.reset();
            rings.spawn(CAR_X, GY, {.color = {200, 208, 226}, .r0 = 14, .r1 = 80, .life = 22, .width = 3});
            parts.spawn(CAR_X, GY - 6, 14, {Color{120, 128, 146}, Color{86, 94, 114}},
                        {.speed = {1.5, 5}, .life = {16, 30}, .gravity = 0.16});
        }
    } else if (egg_car && egg_car->phase == HopPhase::fly) {
        MenuHopRecord& car = *egg_car;
        car.vy += MENU_G;
        car.y += car.vy;
        if (car.y <= CEILING) {
            car.y = CEILING;
            // The press count tells the third counted hop from cool-down hops, which can also
            // touch the ceiling.
            if (car.presses >= 3) {
                car.phase = HopPhase::fall;
                car.t = 0;
                car.dur = FALL_T;
                shake = 60;
                // The cool-down starts at the ceiling, not on landing, so the 126 updates of the
                // fall use up part of it and 1674 remain at touchdown.
                egg_cool = EGG_COOL;
                spawn_serpent();
                parts.spawn(150, 44, 26, {Color{255, 176, 92}, C_GOLD, Color{200, 208, 226}},
                            {.speed = {2, 8}, .life = {20, 40}, .gravity = 0.2});
                rings.spawn(150, 44, {.color = {255, 217, 74}, .r0 = 12, .r1 = 90, .life = 26, .width = 4});
            } else {
                // Without this the rover would stay pinned to the ceiling until gravity had used
                // up its upward speed.
                car.vy = 0.0;
            }
        } else if (car.y >= GY) {
            car.y = GY;
            egg_car.reset();
            rings.spawn(CAR_X, GY, {.color = {190, 200, 220}, .r0 = 8, .r1 = 40, .life = 12, .width = 2});
        }
    }
    if (egg_serpent) {
        egg_serpent->y += egg_serpent->speed;
        if (egg_serpent->y > H + 60) egg_serpent.reset();
    }
}

void Game::spawn_serpent() {
    const int x = rng::randint(520, 760);
    // It starts one icon height above the screen and covers 892 pixels at about 2.97 per update,
    // so it is gone after roughly 300 updates, or 5 seconds.
    egg_serpent = SerpentRecord{.x = static_cast<double>(x), .y = -112.0, .speed = (H + 172) / 300.0};
}

const Surface& Game::get_serpent_icon() {
    if (serpent_icon) return *serpent_icon;
    Surface s(ICON, ICON, Surface::layer);
    const std::vector<Vec2> blue = scaled(SERPENT_BLUE);
    const std::vector<Vec2> yellow = scaled(SERPENT_YELLOW);
    // The shadow has its own layer so it keeps one alpha of 70 where the two shapes' shadows meet.
    Surface shadow(ICON, ICON, Surface::layer);
    draw::polygon(shadow, Color{0, 0, 0, 70}, scaled(SERPENT_YELLOW, 2, 4));
    draw::polygon(shadow, Color{0, 0, 0, 70}, scaled(SERPENT_BLUE, 2, 4));
    s.blit(shadow, 0, 0);
    // Yellow goes first so that blue lies on top wherever the two overlap.
    draw::polygon(s, Color{255, 212, 59}, yellow);
    draw::polygon(s, Color{55, 118, 171}, blue);
    Surface sheen(ICON, ICON, Surface::layer);
    draw::polygon(sheen, Color{255, 255, 255, 34}, blue);
    draw::polygon(sheen, Color{255, 255, 255, 26}, yellow);
    s.blit(sheen, 0, 0);
    for (const Eye& e : SERPENT_EYES)
        draw::circle(s, Color{255, 255, 255}, Vec2{static_cast<double>(static_cast<int>(e.x * ICON)),
                                                   static_cast<double>(static_cast<int>(e.y * ICON))},
                     std::max(2, static_cast<int>(e.r * ICON)));
    serpent_icon = std::move(s);
    return *serpent_icon;
}

void Game::draw_egg(Surface& surf) {
    if (!egg_serpent) return;
    const Surface& icon = get_serpent_icon();
    int jx = 0, jy = 0;
    if (shake > 0) {
        // The jitter shrinks with shake, from 16 pixels at 60 down to a minimum of 3; the vertical
        // range is half as wide, -8 to 8 at full strength.
        const int amp = std::max(3, static_cast<int>(16.0 * shake / 60));
        jx = rng::randint(-amp, amp);
        jy = rng::randint(floor_div(-amp, 2), floor_div(amp, 2));
    }
    surf.blit(icon, static_cast<int>(egg_serpent->x) - icon.get_width() / 2 + jx, egg_serpent->y + jy);
}
