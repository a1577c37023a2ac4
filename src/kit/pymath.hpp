// Integer and real arithmetic with the rules the game's numbers were designed under:
// int(x) truncates toward zero, a // b floors, a % b takes the sign of the divisor.
#pragma once

#include <cmath>

// int(x): truncation toward zero (-0.5 becomes 0).
constexpr int to_int(double x) { return static_cast<int>(x); }

constexpr int floor_div(int a, int b) {
    int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
inline double floor_div(double a, double b) { return std::floor(a / b); }

constexpr int py_mod(int a, int b) {
    int r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}
inline double py_mod(double a, double b) {
    double r = std::fmod(a, b);
    if (r != 0.0 && ((r < 0.0) != (b < 0.0))) r += b;
    return r;
}
