// The frame clock paces the main loop by sleeping to absolute deadlines on the steady clock; it never
// spins. Frame n of a schedule is due at start + n / fps seconds, worked out from n in whole
// nanoseconds each time, so the steps never drift however long the game runs. A frame that ends on or
// past its deadline starts a new schedule from that moment: the game runs slower and never bursts
// frames to catch up.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    // Tests pass their own time line; the game runs on the real clock.
    explicit FrameClock(int fps, Now now = Clock::now, SleepUntil sleep_until = sleep_until_deadline);

    // Ends a frame: sleeps until the next one is due. The first tick starts the schedule at once.
    void tick();

    // Sleeps until the steady clock reaches t; returns at once when t has passed.
    static void sleep_until_deadline(Clock::time_point t);

private:
    Clock::time_point due(std::int64_t frame) const;

    int fps_;
    Now now_;
    SleepUntil sleep_until_;
    std::optional<Clock::time_point> start_;
    std::int64_t frame_ = 0;
};
