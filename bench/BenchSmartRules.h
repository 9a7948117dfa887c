#pragma once

#include "shared/database/KLDatabaseKeys.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace bench {

inline QVariantMap smartRule(qint64 filter, qint64 option, const QString &value = QString())
{
    return { { kSmartFilterKey, filter }, { kSmartOptionKey, option }, { kSmartValueKey, value } };
}

// Name contains "capture", an image, made within the last seven days.
inline const QVariantMap kThreeRules { { kSmartFilterSelectionKey, 1 },
    { kSmartFilterListKey,
        QVariantList { smartRule(0, 0, QStringLiteral("capture")), smartRule(13, 0), smartRule(5, 6) } } };

} // namespace bench
