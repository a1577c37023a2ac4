// Two images built once at start-up: the red damage vignette and the night scene of the boot story.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "frame/game.hpp"
#include "kit/draw.hpp"
#include "kit/panels.hpp"

namespace {

// The backdrop's own generator: seeded the same way on every call, so the stars never change and
// the shared generator of the game is left alone.
class BackdropRng {
public:
    explicit BackdropRng(uint64_t seed) : gen_(seed) {}
    // The shift leaves 53 bits, as many as a double holds exactly, so the result runs from 0 to
    // just below 1 and never reaches 1.
    double random() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }
    // Both ends are included: random() stays below 1, so randint(0, 5) cuts a value below 6 down
    // to 0 to 5 and can index the six RADII.
    int randint(int a, int b) { return a + static_cast<int>(random() * (b - a + 1)); }
    double uniform(double a, double b) { return a + (b - a) * random(); }

private:
    std::mt19937_64 gen_;
};

void draw_stars(Surface& bg) {
    constexpr int RADII[] = {1, 1, 1, 2, 2, 3};
    BackdropRng rng(2087);
    for (int i = 0; i < 360; ++i) {
        // The four draws of a star come from one sequence, so adding, dropping or swapping one
        // changes the whole sky.
        const int x = rng.randint(0, W - 1);
        const int y = rng.randint(0, GY - 8);
        const int r = RADII[rng.randint(0, 5)];
        const double k = rng.uniform(0.3, 1.0);
        draw::circle(bg, Color{static_cast<int>(120 * k), static_cast<int>(140 * k), static_cast<int>(170 * k)},
                     Vec2{static_cast<double>(x), static_cast<double>(y)}, r);
    }
}

// A radial glow whose alpha is scaled by alpha / 255, blitted with its top-left at (x, y).
void blit_faint_glow(Surface& bg, int x, int y, int size, Color color, double power, int alpha) {
    Surface glow = radial_glow(size, color, power);
    glow.fill_multiply(Color{255, 255, 255, alpha});
    bg.blit(glow, x, y);
}

// Top edge of the horizon disc at column x.
double surf_y(int x) {
    // 883600 is 940 squared, the radius of the disc draw_horizon centres at y 1500, so the two
    // must change together. At x 640 the edge is 1500 - 940 = 560; the floor of 1.0 keeps the root
    // real for columns beyond the disc.
    const double dx = x - W / 2;
    return 1500 - std::sqrt(std::max(1.0, 883600 - dx * dx));
}

void draw_planet(Surface& bg) {
    const int x = W - 178, y = 262, r = 58;
    blit_faint_glow(bg, x - r - 20, y - r - 20, r * 2 + 40, Color{170, 150, 110}, 2.0, 46);
    draw::circle(bg, Color{86, 80, 68}, Vec2{double(x), double(y)}, r);
    const int spots[3][3] = {{-22, 16, 20}, {16, -10, 15}, {9, 24, 11}};
    for (const auto& s : spots) draw::circle(bg, Color{132, 112, 82}, Vec2{double(x + s[0]), double(y + s[1])}, s[2]);
    draw::circle(bg, Color{150, 146, 136}, Vec2{double(x), double(y)}, r + 8, 2);
}

void draw_horizon(Surface& bg) {
    const Vec2 centre{W / 2.0, 1500.0};
    draw::circle(bg, Color{26, 30, 40}, centre, 940);
    draw::circle(bg, Color{70, 82, 108}, centre, 940, 3);

    struct Crater {
        int cx, cw, ch;
        Color cc;
    };
    const Crater craters_table[] = {{120, 120, 30, {18, 22, 32}},
                                    {400, 170, 38, {20, 24, 34}},
                                    {740, 130, 32, {18, 22, 32}},
                                    {1020, 180, 42, {20, 24, 34}}};
    // The craters get their own layer so that the mask trims them alone and not the sky and disc
    // already in bg.
    Surface craters(W, H, Surface::layer);
    for (const Crater& c : craters_table) {
        // The edge is taken at the crater's middle column: the first uses x 180, where surf_y
        // gives about 680, so cy is about 690.
        const double cy = surf_y(c.cx + c.cw / 2) + 10;
        const Rect r = Rect::of(c.cx, cy, c.cw, c.ch);
        draw::ellipse(craters, c.cc, r);
        draw::ellipse(craters, Color{58, 66, 84}, r, 2);
    }
    // Keep the craters inside the disc, within its rim.
    Surface mask(W, H, Surface::layer);
    // 937 is the disc's radius of 940 less its 3 px rim.
    draw::circle(mask, Color{255, 255, 255, 255}, centre, 937);
    craters.blit_multiply(mask, 0, 0);
    bg.blit(craters, 0, 0);
}

void draw_base(Surface& bg) {
    const Rect dome{176, 500, 128, 58};
    draw::ellipse(bg, Color{34, 40, 54}, dome);
    draw::ellipse(bg, Color{96, 112, 140}, dome, 2);
    draw::arc(bg, Color{120, 220, 255}, Rect{186, 508, 108, 42}, 0, PI, 2);
    for (int wx : {206, 232, 258}) draw::rect(bg, Color{103, 232, 249}, Rect{wx, 528, 10, 8}, 0, 2);
    draw::line(bg, Color{150, 164, 190}, Vec2{240, 500}, Vec2{240, 472}, 2);
    draw::circle(bg, C_GOLD, Vec2{240, 470}, 3);
}

}  // namespace

Surface Game::make_vignette() {
    Surface v(W, H, Surface::layer);
    for (int i = 0; i < 20; ++i) {
        const int a = static_cast<int>(70 * std::pow(i / 20.0, 1.5));
        // Each outline sits 7 px further in on every side, hence 14 less in width and height. The
        // 9 px line is wider than that step, so neighbours overlap without gaps.
        draw::rect(v, Color{255, 30, 30, a}, Rect{7 * i, 7 * i, W - 14 * i, H - 14 * i}, 9);
    }
    return v;
}

Surface Game::make_boot_bg() {
    Surface bg = vgradient(W, H, C_SKY_TOP, Color{20, 30, 52});
    draw_stars(bg);
    blit_faint_glow(bg, 90, 30, 320, Color{70, 60, 140}, 2.2, 26);
    blit_faint_glow(bg, 450, 10, 280, Color{40, 90, 150}, 2.2, 22);
    blit_faint_glow(bg, 850, 60, 340, Color{110, 60, 140}, 2.2, 24);
    draw_planet(bg);
    draw_horizon(bg);
    draw_base(bg);
    // The rover comes after draw_horizon because y 650 lies below the disc's edge, about 591 at x
    // 400, and the disc would paint over it.
    draw_rover(bg, 400, 650, 0, 0, 0, {.flame_on = false, .flag = true, .beam_on = false});
    return bg;
}
