#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// A call of the main application's served protocol that the helper queues while
// the main application is away, to make once it has connected. Its
// property-list form is a dictionary:
//   "SelectorName"  string, the operation's name ("captureDidEndWithInfo:")
//   "ArgumentList"  array, the arguments in order; absent for a call queued
//                   without arguments (an empty array is a call with none)
struct KLPendingAction
{
    inline static const QString kSelectorNameKey = QStringLiteral("SelectorName");
    inline static const QString kArgumentListKey = QStringLiteral("ArgumentList");

    QString selectorName;
    std::optional<QVariantList> argumentList;

    QVariantMap toPropertyList() const;
    // Refuses a value that is not a dictionary, a missing or empty selector name
    // or one that is not a string, and an argument list that is not an array.
    static platform::Result<KLPendingAction> fromPropertyList(const QVariant &dictionary);

    bool operator==(const KLPendingAction &) const = default;
};
