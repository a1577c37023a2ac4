#include "frame/frame_clock.hpp"

#include <cerrno>
#include <ctime>
#include <utility>

FrameClock::FrameClock(int fps, Now now, SleepUntil sleep_until)
    : fps_(fps), now_(std::move(now)), sleep_until_(std::move(sleep_until)) {}

void FrameClock::tick() {
    const Clock::time_point now = now_();
    if (start_ && now < due(frame_ + 1)) {
        frame_ += 1;
        sleep_until_(due(frame_));
        return;
    }
    // The first frame, or one that ran late.
    start_ = now;
    frame_ = 0;
}

// Whole seconds apart from the remainder, so n * 1e9 never overflows.
FrameClock::Clock::time_point FrameClock::due(std::int64_t frame) const {
    return *start_ + std::chrono::seconds(frame / fps_) +
           std::chrono::nanoseconds(frame % fps_ * 1'000'000'000 / fps_);
}

// The steady clock reads CLOCK_MONOTONIC, so its time points are absolute times of that clock; an
// absolute sleep wakes on the deadline itself, however late the thread got here.
void FrameClock::sleep_until_deadline(Clock::time_point t) {
    const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    const timespec deadline{.tv_sec = ns / 1'000'000'000, .tv_nsec = ns % 1'000'000'000};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}
