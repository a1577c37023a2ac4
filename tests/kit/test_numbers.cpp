// The numeric rules (truncation, floor division, remainder with the divisor's sign) and the shared
// random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kit/pymath.hpp"
#include "kit/random.hpp"

namespace {

// Each row also satisfies q * b + r == a with r taking the sign of b, so -7 by 2 gives -4 and 1,
// where C++'s own operators give -3 and -1.
TEST(Numbers, IntegerFloorDivisionAndRemainder) {
    struct Row { int a, b, q, r; } rows[] = {
        {7, 2, 3, 1}, {-7, 2, -4, 1}, {7, -2, -4, -1}, {-7, -2, 3, -1}, {6, 3, 2, 0}, {-6, 3, -2, 0}, {0, 5, 0, 0}, {-1, 60, -1, 59}};
    for (auto row : rows) {
        EXPECT_EQ(floor_div(row.a, row.b), row.q) << row.a << " // " << row.b;
        EXPECT_EQ(py_mod(row.a, row.b), row.r) << row.a << " % " << row.b;
        // Ties the two functions together, so neither can change its rounding alone: -4 * 2 + 1 is
        // -7 again.
        EXPECT_EQ(floor_div(row.a, row.b) * row.b + py_mod(row.a, row.b), row.a);
    }
}

TEST(Numbers, RealFloorDivisionAndRemainder) {
    // The angle row wraps -0.25 to 2π - 0.25, the remainder a caller needs to bring a small
    // negative angle into one positive turn.
    struct Row { double a, b, q, r; } rows[] = {
        {7.5, 2, 3, 1.5}, {-7.5, 2, -4, 0.5}, {7.5, -2, -4, -0.5}, {-0.25, 6.283185307179586, -1, 6.033185307179586}, {4, 2, 2, 0}};
    for (auto row : rows) {
        EXPECT_DOUBLE_EQ(floor_div(row.a, row.b), row.q) << row.a << " // " << row.b;
        EXPECT_DOUBLE_EQ(py_mod(row.a, row.b), row.r) << row.a << " % " << row.b;
    }
}

TEST(Numbers, TruncationTowardZero) {
    // -1.7 tells truncation from flooring, which would give -2; -0.5, -0.0 and 1e-300 must all
    // land on plain 0.
    struct Row { double x; int v; } rows[] = {{-0.5, 0}, {-1.7, -1}, {2.9, 2}, {-0.0, 0}, {1e-300, 0}, {-2.0, -2}};
    for (auto row : rows) EXPECT_EQ(to_int(row.x), row.v) << row.x;
}

TEST(Random, RangesAndBothEndsOfRandint) {
    rng::seed(12345);
    struct Row { int a, b; } rows[] = {{0, 1}, {-3, 3}, {5, 5}, {1, 6}};
    for (auto row : rows) {
        std::set<int> seen;
        // With both bounds asserted on each draw, a set of b - a + 1 values means that every
        // integer in the range came up, both ends included: 7 of them for -3..3.
        for (int i = 0; i < 2000; ++i) {
            int v = rng::randint(row.a, row.b);
            ASSERT_GE(v, row.a);
            ASSERT_LE(v, row.b);
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), row.b - row.a + 1) << row.a << ".." << row.b;
    }
    for (int i = 0; i < 2000; ++i) {
        double r = rng::random(), u = rng::uniform(-2.0, 3.0);
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ASSERT_GE(u, -2.0);
        ASSERT_LE(u, 3.0);
    }
}

TEST(Random, SeedRepeatsAndScriptIsServedFirst) {
    rng::seed(99);
    double a = rng::random(), b = rng::random();
    rng::seed(99);
    EXPECT_EQ(rng::random(), a);
    EXPECT_EQ(rng::random(), b);
    uint64_t before = rng::draws();
    // Scripted values go through the same mapping as random ones: 0.0 picks the low end of 1..6,
    // 0.999999 * 6 truncates to 5 and gives 6, and 0.5 lies halfway from 10 to 20. Each call uses
    // one draw, hence the count of 3 below.
    rng::script({0.0, 0.999999, 0.5});
    EXPECT_EQ(rng::randint(1, 6), 1);
    EXPECT_EQ(rng::randint(1, 6), 6);
    EXPECT_DOUBLE_EQ(rng::uniform(10, 20), 15);
    EXPECT_EQ(rng::draws(), before + 3);
}

TEST(Random, ChoiceAndSample) {
    rng::seed(7);
    std::vector<int> items = {4, 8, 15};
    std::set<int> chosen;
    for (int i = 0; i < 300; ++i) chosen.insert(rng::choice(items));
    EXPECT_EQ(chosen, (std::set<int>{4, 8, 15}));
    EXPECT_THROW(rng::choice(std::vector<int>{}), std::invalid_argument);
    // Sizes run from nothing to the whole pool; at 10, distinct indices within 0..9 must be a
    // permutation.
    for (int k : {0, 3, 10}) {
        auto picked = rng::sample_indices(10, k);
        ASSERT_EQ(int(picked.size()), k);
        std::set<int> distinct(picked.begin(), picked.end());
        EXPECT_EQ(int(distinct.size()), k);
        EXPECT_TRUE(std::all_of(picked.begin(), picked.end(), [](int i) { return i >= 0 && i < 10; }));
    }
    EXPECT_THROW(rng::sample_indices(3, 4), std::invalid_argument);
}

}  // namespace
