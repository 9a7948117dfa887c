#pragma once

#include "platform/av/MediaTime.h"
#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Player;
}

// The range that a trim in mark mode keeps, while the user marks it: the
// movie pauses when playing reaches the range's end, and play pressed at or
// after the end starts at the range's start again. It follows the marked
// range as the mark-mode track announces it, and ends with trim mode.
class KLTrimBoundary
{
public:
    struct Hooks
    {
        // The main player the boundary is watched on.
        std::function<platform::Player *()> player;
        // Playing reached the range's end.
        std::function<void()> reachedEnd;
    };

    struct Range
    {
        platform::MediaTime start;
        platform::MediaTime end;
    };

    explicit KLTrimBoundary(Hooks hooks);
    ~KLTrimBoundary();
    KLTrimBoundary(const KLTrimBoundary &) = delete;
    KLTrimBoundary &operator=(const KLTrimBoundary &) = delete;

    std::optional<Range> range() const { return mRange; }
    // Where play starts from at `time`: the range's start at or after its end.
    std::optional<double> restartTime(const platform::MediaTime &time) const;
    // Forgets the range and stops watching its end.
    void clear();

private:
    void didUpdateMarkArea(const platform::Notification &notification);
    void didExitMarkMode(const platform::Notification &notification);

    Hooks mHooks;
    std::optional<Range> mRange;
    platform::Player *mWatched = nullptr;
    int mToken = 0;
    std::vector<platform::ObserverToken> mObservers;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
