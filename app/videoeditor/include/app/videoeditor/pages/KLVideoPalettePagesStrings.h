#pragma once

#include <QString>

// The text of the key in the string table of the palette's sound, media and
// camera pages ("VideoPalettePages").
QString videoPalettePagesString(const QString &key);
