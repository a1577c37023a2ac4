// The Earth hanging in the sky's upper right: a dull disc with three patches, a thin ring and a
// faint warm halo laid over all of them.
#include "frame/game.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "scene/painters.hpp"

void paint_earth(Surface& surf, int shx, int shy) {
    const int ex = W - 178 + shx, ey = 262 + shy, er = 58;
    draw::circle(surf, {86, 80, 68}, {double(ex), double(ey)}, er);
    struct Patch {
        int dx, dy, r;
    };
    for (Patch p : {Patch{-22, 16, 20}, Patch{16, -10, 15}, Patch{9, 24, 11}})
        draw::circle(surf, {132, 112, 82}, {double(ex + p.dx), double(ey + p.dy)}, p.r);
    draw::circle(surf, {150, 146, 136}, {double(ex), double(ey)}, er + 8, 2);

    const int side = er * 2 + 40;
    Surface halo(side, side, Surface::layer);
    draw::circle(halo, {170, 150, 110, 22}, {double(er + 20), double(er + 20)}, er + 18);
    surf.blit(halo, ex - er - 20, ey - er - 20);
}

void Game::draw_earth(Surface& surf, int shx, int shy) { paint_earth(surf, shx, shy); }
