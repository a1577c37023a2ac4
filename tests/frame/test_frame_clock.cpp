// The frame clock's deadlines, on a time line the test moves by hand; and the real sleep.
#include <gtest/gtest.h>

#include <vector>

#include "frame/frame_clock.hpp"

namespace {

using Clock = FrameClock::Clock;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// A time line that only moves when told to: by the frame's work, or by a sleep, which wakes exactly
// on its deadline. It keeps every deadline slept to and counts the clock reads.
class FakeTime : public ::testing::Test {
protected:
    const Clock::time_point t0{seconds(5000)};
    Clock::time_point now = t0;
    std::vector<Clock::time_point> sleeps;
    int reads = 0;
    FrameClock clock{60,
                     [this] {
                         ++reads;
                         return now;
                     },
                     [this](Clock::time_point t) {
                         sleeps.push_back(t);
                         if (t > now) now = t;
                     }};

    // One pass of the loop: the frame's work, then the tick.
    void frame(nanoseconds work = milliseconds(3)) {
        now += work;
        clock.tick();
    }
};

// Frame n of a schedule started at s is due at s + n/60 s, rounded down to the nanosecond.
Clock::time_point due(Clock::time_point start, std::int64_t n) { return start + nanoseconds(n * 1'000'000'000 / 60); }

}  // namespace

TEST_F(FakeTime, FirstTickStartsTheScheduleWithoutSleeping) {
    frame();
    EXPECT_TRUE(sleeps.empty());
    const Clock::time_point start = now;
    frame();
    frame(milliseconds(12));
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[0], start + nanoseconds(16'666'666));
    EXPECT_EQ(sleeps[1], start + nanoseconds(33'333'333));
}

// Ten minutes of frames: every deadline sits on the exact 1/60 s grid (summing a rounded step would
// drift by 24 us), every whole second lands on a whole second, and the clock is read once a frame.
TEST_F(FakeTime, SteadyFramesStayOnTheGridWithoutDrift) {
    frame();
    const Clock::time_point start = now;
    constexpr int minutes_of_frames = 10 * 60 * 60;
    for (int i = 0; i < minutes_of_frames; ++i) frame(milliseconds(i % 2 == 0 ? 2 : 15));
    ASSERT_EQ(sleeps.size(), std::size_t(minutes_of_frames));
    for (std::int64_t n = 1; n <= minutes_of_frames; ++n) ASSERT_EQ(sleeps[n - 1], due(start, n)) << "frame " << n;
    EXPECT_EQ(sleeps[10 * 60 - 1], start + seconds(10)) << "600 frames in the first 10 s";
    EXPECT_EQ(now, start + seconds(600));
    EXPECT_EQ(reads, minutes_of_frames + 1) << "one read per tick: no polling";
}

// A frame that ends on or past its deadline is not made up: that tick goes on at once, and the next
// frames are a full 1/60 s apart from it, with no burst of short frames.
TEST_F(FakeTime, ASlowFrameStartsAFreshScheduleWithoutCatchingUp) {
    frame();
    Clock::time_point start = now;
    for (int n = 1; n <= 5; ++n) frame();
    const nanoseconds overruns[] = {nanoseconds(0), nanoseconds(1), milliseconds(17), seconds(1)};
    for (nanoseconds overrun : overruns) {
        SCOPED_TRACE(overrun.count());
        const std::size_t slept = sleeps.size();
        frame(due(start, 6) - now + overrun);  // the frame due sixth ends late
        EXPECT_EQ(sleeps.size(), slept) << "no sleep after a late frame";
        start = now;
        for (int n = 1; n <= 5; ++n) {
            frame();
            ASSERT_EQ(sleeps.back(), due(start, n)) << "frame " << n << " after the late one";
        }
    }
}

TEST(FrameClockSleep, WakesNoEarlierThanTheDeadlineAndNotAtAllForOneGone) {
    const Clock::time_point deadline = Clock::now() + milliseconds(2);
    FrameClock::sleep_until_deadline(deadline);
    EXPECT_GE(Clock::now(), deadline);
    FrameClock::sleep_until_deadline(Clock::now() - seconds(1));  // returns: nothing to wait for
}
