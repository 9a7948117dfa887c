#pragma once

#include <QString>

// The user defaults key of the smart collections the source list shows.
inline const QString kDisplayedSmartCollectionsKey = QStringLiteral("DisplayedSmartCollections");
