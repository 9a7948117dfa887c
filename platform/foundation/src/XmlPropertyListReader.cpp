/*
 * Turns the bytes of an XML property list into a QVariant tree, or into an error with a line and
 * column. The static read offers the bytes to XmlPropertyListScanner first and, when that yields
 * nothing, parses them again from the start with QXmlStreamReader. readDocument then drives a
 * recursive descent: readValue sends containers to readArray and readDictionary and the rest to
 * readScalar. They share one stream, entering with the start tag of their element as the current
 * token and leaving on its end tag. Failure travels up as std::nullopt while the message waits in
 * the stream's error state.
 */
#include "XmlPropertyListReader.h"

#include "PropertyListText.h"
#include "XmlPropertyListScanner.h"
#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace platform {

namespace {

// A minus sign selects the signed parser and anything else the unsigned one, so the accepted range
// runs from -9223372036854775808 to 18446744073709551615.
std::optional<QVariant> parseInteger(const QString &text)
{
    bool ok = false;
    if (text.startsWith(QLatin1Char('-'))) {
        const qint64 value = text.toLongLong(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    const quint64 value = text.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Only values too large for qint64 stay unsigned: 9223372036854775807 is stored as qint64,
    // 9223372036854775808 as quint64.
    if (value > quint64(std::numeric_limits<qint64>::max()))
        return QVariant(value);
    return QVariant(qint64(value));
}

std::optional<QVariant> parseReal(const QString &text)
{
    const QString lower = text.toLower();
    if (lower == u"nan" || lower == u"+nan" || lower == u"-nan")
        return QVariant(std::numeric_limits<double>::quiet_NaN());
    if (lower == u"inf" || lower == u"+inf" || lower == u"infinity" || lower == u"+infinity")
        return QVariant(std::numeric_limits<double>::infinity());
    if (lower == u"-inf" || lower == u"-infinity")
        return QVariant(-std::numeric_limits<double>::infinity());
    bool ok = false;
    const double value = text.toDouble(&ok); // false also when out of range
    return ok ? std::optional<QVariant>(value) : std::nullopt;
}

std::optional<QVariant> parseData(const QString &text)
{
    QByteArray base64;
    base64.reserve(text.size());
    // The strict decoding below stops at characters outside the base64 alphabet, so line breaks
    // and indentation have to be taken out first.
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        // The cast to char would fold a wide character onto another byte, U+0141 onto 0x41 ("A")
        // for instance, and it would then decode as valid data.
        if (c.unicode() > 0x7f)
            return std::nullopt;
        base64.append(char(c.unicode()));
    }
    auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return QVariant(decoded.decoded);
}

// Gives parseDate the Parser signature, so that it can stand in the table of parserFor.
std::optional<QVariant> parseDateValue(const QString &text)
{
    const std::optional<QDateTime> date = XmlPropertyListReader::parseDate(text);
    return date ? std::optional<QVariant>(*date) : std::nullopt;
}

using Parser = std::optional<QVariant> (*)(const QString &);

// The parser of a scalar element other than <string>; none for other names.
Parser parserFor(QStringView element)
{
    // The two booleans take their value from the element name and demand empty text, so
    // <true>1</true> is refused.
    static const std::pair<QStringView, Parser> kParsers[] = {
        { u"integer", parseInteger },
        { u"real", parseReal },
        { u"true", [](const QString &text) { return text.isEmpty() ? std::optional<QVariant>(true) : std::nullopt; } },
        { u"false", [](const QString &text) { return text.isEmpty() ? std::optional<QVariant>(false) : std::nullopt; } },
        { u"date", parseDateValue },
        { u"data", parseData },
    };
    const auto parser = std::find_if(std::begin(kParsers), std::end(kParsers),
                                     [element](const auto &entry) { return entry.first == element; });
    // The null pointer also comes back for "string", so callers deal with that name before they
    // ask here.
    return parser == std::end(kParsers) ? nullptr : parser->second;
}

} // namespace

XmlPropertyListReader::XmlPropertyListReader(const QByteArray &data, PropertyList::Format textForm)
    : mXml(data), mTextForm(textForm)
{
    // Property lists use no namespaces, and the reader is far faster without them.
    mXml.setNamespaceProcessing(false);
}

Result<QVariant> XmlPropertyListReader::read(const QByteArray &data, PropertyList::Format textForm)
{
    // The scanner takes only well-formed UTF-8 of XML characters, which every
    // form can write, so its text needs no replacing.
    if (std::optional<QVariant> value = XmlPropertyListScanner::read(data))
        return std::move(*value);
    // Nothing the scanner read is reused; this pass begins at the first byte, and its errors are
    // the ones the caller sees.
    XmlPropertyListReader reader(data, textForm);
    return reader.readDocument();
}

// The scanner converts its scalars here too, which keeps the values of the two paths the same.
std::optional<QVariant> XmlPropertyListReader::scalarValue(QStringView element, const QString &text)
{
    // A string keeps its outer white space. The other elements are trimmed, so <integer> 5
    // </integer> gives 5.
    if (element == u"string")
        return QVariant(text);
    const Parser parser = parserFor(element);
    return parser ? parser(text.trimmed()) : std::nullopt;
}

std::optional<QDateTime> XmlPropertyListReader::parseDate(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;
    // Reads at most maxDigits digits at pos and gives -1 for fewer than minDigits. number(2, 2)
    // gives -1 on "7-" and 12 on "123", leaving the 3 for the next expect to refuse. pos moves
    // even on failure, so the caller has to give up after -1.
    auto number = [&](int minDigits, int maxDigits) {
        int value = 0;
        int digits = 0;
        // Compared with the ASCII digits by hand: QChar::isDigit also takes digits of other
        // scripts, for which subtracting '0' does not give the value.
        while (digits < maxDigits && pos < text.size() && text[pos].unicode() >= '0' && text[pos].unicode() <= '9') {
            value = value * 10 + (text[pos].unicode() - '0');
            ++pos;
            ++digits;
        }
        return digits >= minDigits ? value : -1;
    };
    auto expect = [&](char16_t c) {
        if (pos >= text.size() || text[pos] != c)
            return false;
        ++pos;
        return true;
    };
    // Year 0 passes this step and is refused by the validity check at the end, as QDate has no
    // such year.
    const int year = number(1, 4);
    if (year < 0 || !expect(u'-'))
        return std::nullopt;
    const int month = number(2, 2);
    if (month < 0 || !expect(u'-'))
        return std::nullopt;
    const int day = number(2, 2);
    if (day < 0 || !expect(u'T'))
        return std::nullopt;
    const int hour = number(2, 2);
    if (hour < 0 || !expect(u':'))
        return std::nullopt;
    const int minute = number(2, 2);
    if (minute < 0 || !expect(u':'))
        return std::nullopt;
    const int second = number(2, 2);
    if (second < 0)
        return std::nullopt;
    int millisecond = 0;
    if (expect(u'.')) {
        const qsizetype start = pos;
        const int leading = number(1, 3);
        if (leading < 0)
            return std::nullopt;
        // Scales by the number of digits read: ".5" gives 5 * 100 = 500, ".25" gives 25 * 10 = 250
        // and ".125" stays 125. Later digits are cut off, not rounded, so ".9999" gives 999.
        millisecond = leading * (pos - start == 1 ? 100 : pos - start == 2 ? 10
                                                                           : 1);
        while (pos < text.size() && text[pos].unicode() >= '0' && text[pos].unicode() <= '9')
            ++pos; // digits beyond the millisecond
    }
    // The Z must be present and last, which refuses offsets such as "+01:00" and anything
    // trailing.
    if (!expect(u'Z') || pos != text.size())
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    // Counting digits lets 2001-02-30 and 23:59:60 through; they are caught here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

Result<QVariant> XmlPropertyListReader::readDocument()
{
    std::optional<QVariant> value;
    if (nextToken() != QXmlStreamReader::StartElement) {
        fail(QStringLiteral("the document has no root element"));
    } else if (mXml.name() != u"plist") {
        // A root other than <plist> is taken as the value itself, so a bare <dict> document is
        // accepted.
        value = readValue(0);
    } else if (nextToken() != QXmlStreamReader::StartElement) {
        fail(QStringLiteral("<plist> holds no value"));
    } else {
        value = readValue(0);
        // readValue left the stream on the end tag of the value, so the next token has to close
        // <plist>. Stray text has already raised its own error in nextToken, and fail keeps that
        // one.
        if (value && nextToken() != QXmlStreamReader::EndElement)
            value = fail(QStringLiteral("<plist> holds more than one value"));
    }
    // Reading on to the end of the document also brings out malformed markup after the root.
    if (value && nextToken() != QXmlStreamReader::EndDocument)
        value = fail(QStringLiteral("content follows the root element"));
    if (!value || mXml.hasError()) {
        return Error::make(kPropertyListErrorDomain, PropertyList::ReadCorruptError,
                           QStringLiteral("The XML property list is malformed at line %1, column %2: %3")
                               .arg(mXml.lineNumber())
                               .arg(mXml.columnNumber())
                               .arg(mXml.errorString()));
    }
    return *value;
}

// The next token that matters: comments, processing instructions, the DTD and
// white space between elements are skipped; other text is an error.
QXmlStreamReader::TokenType XmlPropertyListReader::nextToken()
{
    // atEnd is true after an error as well as at the end of the document, so once fail has raised
    // an error, further calls skip the loop and give Invalid.
    while (!mXml.atEnd()) {
        switch (mXml.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
            continue;
        case QXmlStreamReader::Characters:
            if (mXml.isWhitespace())
                continue;
            fail(QStringLiteral("unexpected text \u201c%1\u201d").arg(mXml.text().left(20)));
            return QXmlStreamReader::Invalid;
        default:
            return mXml.tokenType();
        }
    }
    return mXml.hasError() ? QXmlStreamReader::Invalid : mXml.tokenType();
}

std::optional<QVariant> XmlPropertyListReader::readValue(int depth)
{
    const QStringView name = mXml.name();
    if (name == u"array" || name == u"dict") {
        // The depth is the number of enclosing containers, 0 for the root value, so kMaxDepth
        // nested containers pass and one more fails. The limit bounds the recursion, which
        // otherwise goes as deep as the input does.
        if (depth >= PropertyList::kMaxDepth)
            return fail(QStringLiteral("containers are nested more than %1 deep").arg(PropertyList::kMaxDepth));
        return name == u"array" ? readArray(depth + 1) : readDictionary(depth + 1);
    }
    return readScalar();
}

std::optional<QVariant> XmlPropertyListReader::readArray(int depth)
{
    QVariantList list;
    for (;;) {
        const auto token = nextToken();
        // The name needs no check: the stream raises an error on mismatched tags, and nested
        // values consume their own end tags, so this one closes the array.
        if (token == QXmlStreamReader::EndElement)
            return QVariant(std::move(list));
        if (token != QXmlStreamReader::StartElement)
            return fail(QStringLiteral("<array> is not closed"));
        std::optional<QVariant> item = readValue(depth);
        // The nested call has already raised the error, so none is added here.
        if (!item)
            return std::nullopt;
        list.append(std::move(*item));
    }
}

std::optional<QVariant> XmlPropertyListReader::readDictionary(int depth)
{
    QVariantMap map;
    for (;;) {
        auto token = nextToken();
        if (token == QXmlStreamReader::EndElement)
            return QVariant(std::move(map));
        if (token != QXmlStreamReader::StartElement)
            return fail(QStringLiteral("<dict> is not closed"));
        if (mXml.name() != u"key")
            return fail(QStringLiteral("<dict> holds <%1> where a <key> belongs").arg(mXml.name()));
        const std::optional<QString> key = readText();
        if (!key)
            return std::nullopt;
        // Tested before the value is read, so the error points at the repeated key and the first
        // value is not replaced.
        if (map.contains(*key))
            return fail(QStringLiteral("the key \u201c%1\u201d appears twice").arg(*key));
        // An end tag here means that the dictionary closed right after a key.
        if (nextToken() != QXmlStreamReader::StartElement)
            return fail(QStringLiteral("the key \u201c%1\u201d has no value").arg(*key));
        std::optional<QVariant> value = readValue(depth);
        if (!value)
            return std::nullopt;
        map.insert(*key, std::move(*value));
    }
}

std::optional<QVariant> XmlPropertyListReader::readScalar()
{
    const QStringView name = mXml.name();
    // The optional string converts to an optional variant, and std::nullopt stays std::nullopt.
    if (name == u"string")
        return readText();
    if (name == u"key")
        return fail(QStringLiteral("<key> outside a dictionary"));
    // Checked before the text is read; otherwise an unknown element with children would be
    // reported for its children and not for its name.
    if (!parserFor(name))
        return fail(QStringLiteral("unknown element <%1>").arg(name));

    const QString element = name.toString(); // the name changes as the text is read
    const std::optional<QString> text = readText();
    if (!text)
        return std::nullopt;
    // The element is known by now, so std::nullopt means that its text does not fit it.
    std::optional<QVariant> value = scalarValue(element, *text);
    if (!value)
        return fail(QStringLiteral("<%1> holds \u201c%2\u201d").arg(element, text->trimmed().left(40)));
    return value;
}

std::optional<QString> XmlPropertyListReader::readText()
{
    // Joins text and CDATA sections, passes over comments and raises an error on a child element.
    // It stops on the end tag, where callers expect the stream to be.
    QString text = mXml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (mXml.hasError())
        return std::nullopt;
    // Decoders of some encodings (UTF-7) can give unpaired surrogates.
    return PropertyListText::writable(std::move(text), mTextForm);
}

// Returning std::nullopt_t lets callers with different optional types write "return fail(...)".
std::nullopt_t XmlPropertyListReader::fail(const QString &problem)
{
    // The first error wins, so a parser error or a message from deeper down is not covered by the
    // more general one of an outer element.
    if (!mXml.hasError())
        mXml.raiseError(problem);
    return std::nullopt;
}

} // namespace platform
