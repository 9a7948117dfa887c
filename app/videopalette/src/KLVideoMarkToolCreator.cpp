/*
 * Joins one mark mode, cut or trim, to the panel that edits its range. executeAction enters the
 * mode, and the mark area notification then carries the range to the panel.
 */
#include "app/videopalette/KLVideoMarkToolCreator.h"

#include "app/inspectors/KLCutPropertyViewController.h"
#include "app/inspectors/KLTrimViewController.h"
#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/timeline/markmode/KLVideoMarkModeAction.h"

#include "shared/movie/KLTimelineObject.h"

KLVideoMarkToolCreator::KLVideoMarkToolCreator(unsigned kind, std::shared_ptr<KLTimeRangePanel> panel)
    : mKind(kind), mPanel(std::move(panel))
{
    // The callback uses this object, so the observation must not outlive it. No sender is
    // filtered, so the cut and trim creators both hear every range.
    mObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMarkModeSessionMarkAreaUpdateNotification, [this](const platform::Notification &note) { didMarkTimelineArea(note); });
}

void KLVideoMarkToolCreator::executeAction() const
{
    if (mKind == kKLMarkModeTrim)
        KLVideoMarkModeAction().enterTrimMarkMode();
    else
        KLVideoMarkModeAction().enterMarkMode();
}

// The mark-mode track reports its range as the sender.
void KLVideoMarkToolCreator::didMarkTimelineArea(const platform::Notification &notification) const
{
    // The cast is unchecked: whoever posts this notification must send a KLTimelineObject or null.
    const auto *range = static_cast<const KLTimelineObject *>(notification.sender);
    if (range == mPanel->rangeObject().get())
        return;
    // The sender is a bare pointer, so shared ownership is recovered from the object itself; a
    // null sender clears the panel's range.
    mPanel->setRangeObject(range ? std::const_pointer_cast<KLTimelineObject>(range->weak_from_this().lock()) : nullptr);
}

KLVideoCutObjectCreator::KLVideoCutObjectCreator() : KLVideoMarkToolCreator(kKLMarkModeCut, std::make_shared<KLCutPropertyViewController>()) {}

KLVideoTrimObjectCreator::KLVideoTrimObjectCreator()
    : KLVideoMarkToolCreator(kKLMarkModeTrim, std::make_shared<KLTrimViewController>())
{
}
