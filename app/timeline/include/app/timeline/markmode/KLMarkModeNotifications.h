#pragma once

#include <QString>

// Mark mode is asked for and ended through these, from any sender; the
// user info carries the kind under kKLMarkModeSessionAction (0 a range to
// cut, change the sound of or export, 1 a range to trim to), and a begin
// request may carry a ready range and a context object, each as a
// KLTimelineObjectList of one object.
inline const QString kKLMarkModeSessionBeginTriggerNotification = QStringLiteral("KLMarkModeSessionBeginTriggerNotification");
inline const QString kKLMarkModeSessionEndTriggerNotification = QStringLiteral("KLMarkModeSessionEndTriggerNotification");
inline const QString kKLMarkModeSessionAction = QStringLiteral("KLMarkModeSessionAction");
inline const QString kKLMarkModeSessionDefaultRangeObject = QStringLiteral("KLMarkModeSessionDefaultRangeObject");
inline const QString kKLMarkModeSessionContextObject = QStringLiteral("KLMarkModeSessionContextObject");

// Posted by the mark-mode track on every change of the marked range, the
// range as sender (none once no range is shown). The user info is empty
// when the range covers nothing; else it holds the covered objects (a
// KLTimelineObjectList: the object the range was taken from, or the clips
// under it) and the kind as "Cut" or "Trim".
inline const QString kKLMarkModeSessionMarkAreaUpdateNotification = QStringLiteral("KLMarkModeSessionMarkAreaUpdateNotification");
inline const QString kKLMarkModeSessionMarkSourceObjects = QStringLiteral("KLMarkModeSessionMarkSourceObjects");
inline const QString kKLMarkModeSessionActionMode = QStringLiteral("KLMarkModeSessionActionMode");

// The kinds of mark mode.
enum KLMarkModeKind : unsigned {
    kKLMarkModeCut = 0,
    kKLMarkModeTrim = 1,
};
