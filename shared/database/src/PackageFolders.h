#pragma once

#include <QString>

// The folders of the library package that hold the document bundles.
inline const QString kImagesFolderName = QStringLiteral("Images");
inline const QString kVideosFolderName = QStringLiteral("Videos");
