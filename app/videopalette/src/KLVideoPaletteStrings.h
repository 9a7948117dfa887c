#pragma once

#include <QString>

// The text of the key in the video palette's string table ("VideoPalette").
QString videoPaletteString(const QString &key);
