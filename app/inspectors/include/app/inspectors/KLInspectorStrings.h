#pragma once

#include <QString>

// The texts of the palette and the panels, by key, from the "Inspectors"
// string table of the main bundle; a key without an entry stands for itself.
class KLInspectorStrings
{
public:
    KLInspectorStrings() = delete;

    static QString localized(const QString &key);
    // "<width> <unit>", the unit being the text of "PIXEL".
    static QString widthText(qint64 width);
};
