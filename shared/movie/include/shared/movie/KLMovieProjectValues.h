#pragma once

#include "platform/foundation/XmlElement.h"

#include <QRectF>
#include <QString>

#include <optional>

// The texts of the project XML's attribute values, both ways.
//
// Written: "%f" decimals (six digits after the point), rectangles as
// "{{x, y}, {w, h}}" with each number in its shortest exact form, and plain
// integers. Read: leading blanks are skipped and the longest decimal prefix
// is taken; an attribute that is missing or holds no number reads as 0 (or
// the default given), so that one damaged value costs only itself.
class KLMovieProjectValues
{
public:
    static QString fixed(double value);
    static QString rect(const QRectF &rect);
    static QString integer(qint64 value) { return QString::number(value); }

    static std::optional<double> number(const QString &text);
    static double doubleValue(const platform::XmlAttributes &attributes, const QString &name, double fallback = 0.0);
    // Rounded to single precision, as the values stored in floats are.
    static double floatValue(const platform::XmlAttributes &attributes, const QString &name, double fallback = 0.0);
    static qint64 integerValue(const platform::XmlAttributes &attributes, const QString &name, qint64 fallback = 0);
    // True for a text that begins with "Y", "y", "T" or "t" or with a number
    // other than 0.
    static bool boolValue(const platform::XmlAttributes &attributes, const QString &name, bool fallback = false);
    // The first four numbers of the text as x, y, width and height; missing
    // ones read as 0.
    static QRectF rectValue(const platform::XmlAttributes &attributes, const QString &name);
    static QString text(const platform::XmlAttributes &attributes, const QString &name)
    {
        return attributes.value(name).value_or(QString());
    }
};
