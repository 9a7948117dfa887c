#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QVariant>
#include <QXmlStreamReader>
#include <optional>

namespace platform {

// Reads the XML form of a property list strictly: unknown elements, stray text,
// keys without values, integers or reals that do not parse or do not fit,
// malformed base64 and malformed dates are errors that name the line and column.
// Lists in the plain form that writers give them go through the quicker
// XmlPropertyListScanner; whatever it does not take is read here.
// Text comes back fit to be written in `textForm` (see PropertyListText).
class XmlPropertyListReader
{
public:
    static Result<QVariant> read(const QByteArray &data, PropertyList::Format textForm);

    // "2001-01-01T00:00:00Z" with an optional fraction of a second (kept to the
    // millisecond); the year may have fewer than four digits. std::nullopt for
    // anything else, including dates that do not exist.
    static std::optional<QDateTime> parseDate(QStringView text);

    // The value of a scalar element (<string>, <integer>, <real>, <true>,
    // <false>, <date> or <data>) that holds `text`; std::nullopt for other
    // elements and for text the element cannot hold.
    static std::optional<QVariant> scalarValue(QStringView element, const QString &text);

private:
    XmlPropertyListReader(const QByteArray &data, PropertyList::Format textForm);

    Result<QVariant> readDocument();
    std::optional<QVariant> readValue(int depth);
    std::optional<QVariant> readArray(int depth);
    std::optional<QVariant> readDictionary(int depth);
    std::optional<QVariant> readScalar();
    std::optional<QString> readText();
    QXmlStreamReader::TokenType nextToken();
    std::nullopt_t fail(const QString &problem);

    QXmlStreamReader mXml;
    PropertyList::Format mTextForm;
};

} // namespace platform
