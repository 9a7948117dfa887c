#pragma once

#include "testsupport/ManualClock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace testsupport {

// Qt's animations of the main thread on a manual clock: while this lives they
// step only when the clock moves on, each at the clock's time, so a test sees
// an animation of any length through at once and frame by frame the same way
// on every run. One at a time.
class ManualAnimations
{
public:
    static constexpr std::chrono::milliseconds kFrame { 16 };

    explicit ManualAnimations(ManualClock &clock);
    ~ManualAnimations();
    ManualAnimations(const ManualAnimations &) = delete;
    ManualAnimations &operator=(const ManualAnimations &) = delete;

    ManualClock &clock() const { return mClock; }

    // Moves the clock on a frame at a time, handling the events of each frame
    // before the next, as the event loop does between its frames.
    void advance(std::chrono::milliseconds by);
    // Moves on frame by frame until done() holds (true) or limit has passed
    // on the clock (false). Work on other threads that done() may wait for
    // gets the processor between frames and no less than ten seconds.
    bool advanceUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Moves on until nothing is due on the clock any more (no animation runs,
    // no timed step waits) for a few frames; false when that does not come
    // within limit.
    bool settle(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    class Driver;

    void frame(std::chrono::milliseconds length);

    ManualClock &mClock;
    std::unique_ptr<Driver> mDriver;
};

} // namespace testsupport
