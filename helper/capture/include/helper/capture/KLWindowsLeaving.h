#pragma once

#include "platform/capture/ScreenClearance.h"

#include <QList>
#include <QPointer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <memory>

// What must leave the screen before a grab, so that the picture never holds
// it: the helper's own windows shown when this is made (the overlays and
// their panels, a count-down, the flash of a capture just taken) and the
// other programs' windows given (the main application's, which it hides for
// the capture). Made before any of them is taken down; whenGone() follows
// them off the screen, up to a limit, in place of a fixed delay.
class KLWindowsLeaving
{
public:
    // The longest a grab waits for the helper's windows to leave: as long as
    // the flash and the pause after it, which a grab once followed, took.
    static constexpr std::chrono::milliseconds kBeforeGrabLimit { 310 };

    explicit KLWindowsLeaving(platform::ScreenClearance &clearance, const QList<quint32> &otherWindows = {});

    // Once the caller has taken its windows down: those of the helper's it
    // kept are left out, and gone runs once the rest has left the screen, or
    // at the limit.
    void whenGone(std::chrono::milliseconds limit, std::function<void()> gone);

    // The helper's windows on the screen now.
    static QList<QWindow *> shownOwnWindows();

private:
    QList<std::pair<QPointer<QWindow>, quint32>> mOwnWindows;
    std::unique_ptr<platform::ScreenClearance::Watch> mWatch;
};
