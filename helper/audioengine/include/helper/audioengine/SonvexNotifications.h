#pragma once

#include <QString>

// What the effects tell each other: an effect's parameters changed (its
// unit type under kUnitTypeKey of the user information; the sender is the
// effect). Posted on the main thread.
inline const QString kSVUnitParameterDidChangeNotification = QStringLiteral("SVUnitParameterDidChangeNotification");
inline const QString kSVUnitTypeKey = QStringLiteral("UnitType");
