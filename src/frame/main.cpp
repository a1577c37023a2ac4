#include "frame/game.hpp"

int main(int, char**) {
    Game game;
    game.run();
}
