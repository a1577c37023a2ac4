// The one process-wide random generator (seeded from the system at start). Every draw derives from
// random(), so a test can seed it or script the exact values random() returns. C++ leaves the
// order of argument evaluation open: make each draw its own statement.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

namespace rng {

double random();                        // [0, 1)
double uniform(double a, double b);     // a + (b - a) * random()
int randint(int a, int b);              // a to b, both included

template <class T>
const T& choice(std::span<const T> s) {
    if (s.empty()) throw std::invalid_argument("choice from an empty sequence");
    return s[std::size_t(randint(0, int(s.size()) - 1))];
}
template <class T>
const T& choice(const std::vector<T>& s) { return choice(std::span<const T>(s)); }

// k distinct positions of 0..n-1, in the order drawn.
std::vector<int> sample_indices(int n, int k);

// Tests: a fixed seed, a script of values random() returns before the generator resumes,
// and the number of random() calls made so far.
void seed(uint64_t s);
void script(std::vector<double> values);
uint64_t draws();

}  // namespace rng
