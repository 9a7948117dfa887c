#pragma once

#include "app/inspectors/KLTimeRangePanel.h"

#include <QString>

// The panel of the video editor's trim tool: the range marked to trim the
// movie to, and the Trim button, which asks the timeline to trim (timeline
// action 116) and then leaves the tool. Trim is off while the range is as
// long as the movie, to the hundredth of a second.
class KLTrimViewController : public KLTimeRangePanel
{
public:
    KLTrimViewController();

    // A length as the panel compares it with the movie's ("%.2f").
    static QString lengthText(double seconds);

protected:
    bool isActionEnabled() const override;
    void applyAction() override;
};
