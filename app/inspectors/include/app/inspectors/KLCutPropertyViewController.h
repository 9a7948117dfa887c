#pragma once

#include "app/inspectors/KLTimeRangePanel.h"

// The panel of the video editor's cut tool: the range marked to cut, and
// the Cut button, which asks the timeline to cut the range out (timeline
// action 115). A cut that would leave 34 ms of the movie or less is
// refused with an alert.
class KLCutPropertyViewController : public KLTimeRangePanel
{
public:
    // What must remain of the movie after a cut, in whole milliseconds.
    static constexpr qint64 kMinimumRemainingMilliseconds = 34;

    KLCutPropertyViewController();

    // Whether cutting the range out leaves enough of a movie of that length.
    static bool leavesEnoughOfMovie(double start, double end, double movieDuration);

protected:
    void applyAction() override;
};
