#pragma once

#include <QSizeF>
#include <QString>

namespace platform {

// The text form of a size that property lists and documents store: the width
// and the height in braces, separated by a comma and a blank, as in
// "{1440, 900}". Numbers are written in their shortest exact decimal form.
QString stringFromSize(QSizeF size);

// Reads the first two numbers of the text as width and height, whatever
// surrounds them; a missing number reads as 0, so text without numbers gives
// the zero size.
QSizeF sizeFromString(const QString &text);

} // namespace platform
