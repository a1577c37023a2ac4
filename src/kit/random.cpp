/*
 * Draws come from one State built on first use: random() counts the call and takes the next
 * scripted value, or else a generator word, and the other draws go through it.
 */
#include "kit/random.hpp"

#include <deque>
#include <numeric>
#include <random>

namespace rng {
namespace {

struct State {
    std::mt19937_64 gen{std::random_device{}()};
    std::deque<double> scripted;
    uint64_t count = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

double random() {
    State& s = state();
    ++s.count;
    if (!s.scripted.empty()) {
        double v = s.scripted.front();
        s.scripted.pop_front();
        return v;
    }
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never 1.0.
    return double(s.gen() >> 11) * 0x1.0p-53;
}

double uniform(double a, double b) { return a + (b - a) * random(); }

int randint(int a, int b) {
    int v = a + static_cast<int>(random() * double(b - a + 1));
    return v > b ? b : v;  // guards a scripted 1.0
}

std::vector<int> sample_indices(int n, int k) {
    if (k < 0 || k > n) throw std::invalid_argument("sample larger than population");
    std::vector<int> pool(static_cast<std::size_t>(n));
    std::iota(pool.begin(), pool.end(), 0);
    std::vector<int> out;
    out.reserve(std::size_t(k));
    for (int i = 0; i < k; ++i) {
        int j = randint(0, n - 1 - i);
        out.push_back(pool[std::size_t(j)]);
        // The last position still in the pool fills the gap, so the next draw, over a range one
        // shorter, cannot pick the same position again.
        pool[std::size_t(j)] = pool[std::size_t(n - 1 - i)];
    }
    return out;
}

void seed(uint64_t s) {
    state().gen.seed(s);
    state().scripted.clear();
}
void script(std::vector<double> values) { state().scripted.assign(values.begin(), values.end()); }
uint64_t draws() { return state().count; }

}  // namespace rng
