#pragma once

#include "shared/records/KLCaptureKind.h"
#include "shared/records/KLRecordRequest.h"

#include <QString>
#include <memory>

class QAction;
class QMenu;

namespace platform {
class Responder;
}

// The helper's three status menus, as its interface builds them: the status
// menu, the recording menu shown while the screen is recorded, and the menu
// shown while the main application records from an external device. Items
// carry their tags and actions (platform::ActionItem), sent to target.
//
// Status menu tags: 5, 6, -6, -2, 3, 7, 12 the capture items (the tag is the
// capture id; -6 the timed full screen), 8 and 9 the recording items (the
// record id), 20 and 21 the browser items, 103 the update item; the items
// tagged 20, 21, 50, 51, 55, 56, 103 and 104 need the main application; the
// last item quits. Recording menu: the duration line first, pause (tag 1),
// resume (tag 2), stop (tag 6) and cancel.
struct KLStatusMenus
{
    // Tags of the status menu.
    static constexpr int kShowAppTag = 5;
    // A capture item's tag is its kind's id, a recording item's its kind's.
    static constexpr int kFullScreenTag = captureId(KLCaptureKind::FullScreen);
    static constexpr int kTimedFullScreenTag = captureId(KLCaptureKind::TimedFullScreen);
    static constexpr int kSelectionTag = captureId(KLCaptureKind::PreviousSelectionMode);
    static constexpr int kWindowTag = captureId(KLCaptureKind::Window);
    static constexpr int kMenuCaptureTag = captureId(KLCaptureKind::MenuCapture);
    static constexpr int kFloatingPanelsTag = captureId(KLCaptureKind::FrozenScreen);
    static constexpr int kFullScreenRecordingTag = recordId(KLRecordKind::WholeScreen);
    static constexpr int kSelectionRecordingTag = recordId(KLRecordKind::Area);
    static constexpr int kOpenBrowserURLTag = 20;
    static constexpr int kSnapBrowserURLTag = 21;
    static constexpr int kUpdateTag = 103;
    // Tags of the recording menu.
    static constexpr int kPauseTag = 1;
    static constexpr int kResumeTag = 2;
    static constexpr int kStopTag = 6;

    // The tags of the items that need the main application.
    static const QList<int> &mainApplicationTags();

    std::unique_ptr<QMenu> statusMenu;
    QAction *timedFullScreenItem = nullptr;
    QAction *updateItem = nullptr;
    QAction *quitItem = nullptr;

    std::unique_ptr<QMenu> recordStatusMenu;
    QAction *durationItem = nullptr;
    QAction *pauseItem = nullptr;
    QAction *resumeItem = nullptr;

    std::unique_ptr<QMenu> extDeviceRecordMenu;
    QAction *extDeviceRecordDurationItem = nullptr;

    // The item of the status menu with the tag; nullptr when none has it.
    QAction *statusItemWithTag(int tag) const;
    // Titles the timed full-screen item with the delay it waits.
    void setTimedFullScreenDelay(qint64 seconds) const;
    QAction *recordItemWithTag(int tag) const;
};

KLStatusMenus buildStatusMenus(platform::Responder *target);
