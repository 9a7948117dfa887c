#pragma once

#include "platform/foundation/XmlElement.h"
#include "platform/graphics/Color.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Reading the values of properties dictionaries and XML attributes, which
// hold numbers as numbers or as text: either reads by its numeric value, a
// text by its leading number in the C locale (platform/foundation
// StringValues.h). Absent values read as 0, false, no colour, the zero
// point.
namespace KLPropertyValues {

double number(const QVariant &value);
float floatNumber(const QVariant &value);
// Whole numbers: a fraction is cut off ("2.5" and 2.5 read as 2).
qint64 integerNumber(const QVariant &value);
bool boolean(const QVariant &value);
// A platform::Color as it stands, or a colour text ("r g b a"); nothing
// for anything else.
std::optional<platform::Color> colour(const QVariant &value);
QPointF point(const QVariant &value);
QSizeF size(const QVariant &value);

// A colour as properties dictionaries hold it; an invalid QVariant for none.
QVariant colourVariant(const std::optional<platform::Color> &colour);

// The text of an attribute, empty when it is absent.
QString text(const platform::XmlAttributes &attributes, const QString &name);
// The colour an attribute's text form names; nothing for an absent or
// unreadable text.
std::optional<platform::Color> colourAttribute(const platform::XmlAttributes &attributes, const QString &name);

// The text forms the XML writes: "1" or "0"; a colour's text form, empty for
// none.
QString flagText(bool value);
QString colourText(const std::optional<platform::Color> &colour);

} // namespace KLPropertyValues
