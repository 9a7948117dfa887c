#pragma once

#include "platform/foundation/Bundle.h"

#include <QString>

// A text of the selection's panels, by key in its string table "Selection".
inline QString localizedSelectionString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Selection"));
}
