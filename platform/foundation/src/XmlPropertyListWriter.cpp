/*
 * Turns a QVariant tree into an XML property list, held as one UTF-8 byte array. write adds the
 * prolog and hands the value and the writer to PropertyListWalker::walk; the methods for scalars,
 * keys and containers append to mOutput. mDepth and mOpenIsEmpty carry the layout from call to
 * call: the first sets the indentation, the second lets closeElement shorten a container that got
 * nothing. Begin and end calls therefore have to pair up in nesting order. An error from the walk
 * is returned in place of the bytes.
 */
#include "XmlPropertyListWriter.h"

#include "PropertyListText.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

QByteArray formatReal(double value)
{
    // The three special spellings are among those that parseReal in the reader accepts.
    if (std::isnan(value))
        return QByteArrayLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("+infinity") : QByteArrayLiteral("-infinity");
    // -0.0 compares equal to 0, so the sign bit is needed to tell them apart and keep the sign.
    if (value == 0 && std::signbit(value))
        return QByteArrayLiteral("-0");
    // The shortest form has just enough digits to read back as the same double, so 0.1 is written
    // as 0.1.
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// `digits` decimal digits of `value`, zeros in front.
char *appendDigits(char *out, int value, int digits)
{
    // Fills from the right: 7 with two digits gives "07". The value must not be negative, and
    // digits beyond the count are lost.
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    return out + digits;
}

// "2001-01-01T00:00:00Z", with ".mmm" before the Z when there are milliseconds.
QByteArray dateText(const QDateTime &utc)
{
    const QDate date = utc.date();
    const QTime time = utc.time();
    // Exactly the longest form: 19 characters up to the seconds, 4 for ".mmm" and 1 for the Z.
    // There is no terminator, as the length is passed on explicitly.
    char text[24];
    char *out = appendDigits(text, date.year(), 4);
    *out++ = '-';
    out = appendDigits(out, date.month(), 2);
    *out++ = '-';
    out = appendDigits(out, date.day(), 2);
    *out++ = 'T';
    out = appendDigits(out, time.hour(), 2);
    *out++ = ':';
    out = appendDigits(out, time.minute(), 2);
    *out++ = ':';
    out = appendDigits(out, time.second(), 2);
    if (time.msec() != 0) {
        *out++ = '.';
        // Three digits keep the scale: 5 ms becomes ".005", which parseDate reads back as 5.
        out = appendDigits(out, time.msec(), 3);
    }
    *out++ = 'Z';
    return QByteArray(text, out - text);
}

} // namespace

Result<QByteArray> XmlPropertyListWriter::write(const QVariant &value)
{
    XmlPropertyListWriter writer;
    writer.mOutput.reserve(4096);
    writer.mOutput.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">");
    if (Error error = PropertyListWalker::walk(value, writer))
        return error;
    writer.mOutput.append("\n</plist>\n");
    // mOutput is a member of a local object, so without std::move the return would copy it.
    return std::move(writer.mOutput);
}

QString XmlPropertyListWriter::formatDate(const QDateTime &utc)
{
    return QString::fromLatin1(dateText(utc));
}

QString XmlPropertyListWriter::textProblem(const QString &text) const
{
    return PropertyListText::problem(text, PropertyList::Format::Xml);
}

void XmlPropertyListWriter::integer(qint64 value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars has room and its
    // error code needs no look.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    writeTextElement("integer", QByteArrayView(digits, end - digits));
}

void XmlPropertyListWriter::unsignedInteger(quint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    writeTextElement("integer", QByteArrayView(digits, end - digits));
}

void XmlPropertyListWriter::real(double value)
{
    writeTextElement("real", formatReal(value));
}

void XmlPropertyListWriter::boolean(bool value)
{
    // Booleans have no text, so they bypass writeTextElement and must start their line themselves.
    startLine();
    mOutput.append(value ? "<true/>" : "<false/>");
}

void XmlPropertyListWriter::string(const QString &value)
{
    writeEscapedElement("string", value);
}

void XmlPropertyListWriter::data(const QByteArray &value)
{
    writeTextElement("data", value.toBase64());
}

void XmlPropertyListWriter::date(const QDateTime &utc)
{
    writeTextElement("date", dateText(utc));
}

// The count is not needed, since mOpenIsEmpty shows at the end whether anything was written.
void XmlPropertyListWriter::beginArray(qsizetype)
{
    openElement("array");
}

void XmlPropertyListWriter::endArray()
{
    closeElement("array");
}

void XmlPropertyListWriter::beginDictionary(qsizetype)
{
    openElement("dict");
}

void XmlPropertyListWriter::key(const QString &key)
{
    writeEscapedElement("key", key);
}

void XmlPropertyListWriter::endDictionary()
{
    closeElement("dict");
}

// Every element starts a line of its own, indented by its depth.
void XmlPropertyListWriter::startLine()
{
    // The line break goes in front of an element and not after it, so the last byte of the output
    // stays the ">" that closeElement may have to cut off.
    mOutput.append('\n');
    mOutput.append(mDepth, '\t');
    // Anything that starts a line is content of the container around it, which can then no longer
    // close as empty.
    mOpenIsEmpty = false;
}

void XmlPropertyListWriter::openElement(QByteArrayView name)
{
    startLine();
    mOutput.append('<').append(name).append('>');
    ++mDepth;
    mOpenIsEmpty = true;
}

// An element that got nothing closes as <name/>.
void XmlPropertyListWriter::closeElement(QByteArrayView name)
{
    // Lowered first, so that the end tag lines up with its start tag.
    --mDepth;
    if (mOpenIsEmpty) {
        // Nothing has been written since openElement, so the last byte is the ">" of the start
        // tag: <array> becomes <array/>.
        mOutput.chop(1);
        mOutput.append("/>");
        // The container around this one now has a child. Left set, the flag would make its own
        // closing cut a byte as well.
        mOpenIsEmpty = false;
        return;
    }
    startLine();
    mOutput.append("</").append(name).append('>');
}

void XmlPropertyListWriter::writeTextElement(QByteArrayView name, QByteArrayView text)
{
    startLine();
    // The text goes out unescaped, so it must hold no markup characters; the callers pass numbers,
    // base64 and dates.
    mOutput.append('<').append(name).append('>').append(text).append("</").append(name).append('>');
}

void XmlPropertyListWriter::writeEscapedElement(QByteArrayView name, const QString &text)
{
    startLine();
    mOutput.append('<').append(name).append('>');
    appendEscaped(text);
    mOutput.append("</").append(name).append('>');
}

// The text as UTF-8 with the characters markup uses escaped. XML readers turn
// a raw carriage return into a line feed; a character reference keeps it.
void XmlPropertyListWriter::appendEscaped(const QString &text)
{
    // At most six bytes for each UTF-16 unit ("&quot;").
    const qsizetype start = mOutput.size();
    // Room for the worst case is made up front because the loop writes through a raw pointer.
    // Unescaped units take at most three bytes, and a surrogate pair four for its two units.
    const qsizetype needed = start + 6 * text.size();
    // At least doubling the capacity keeps a long run of strings from copying the whole output for
    // each one.
    if (mOutput.capacity() < needed)
        mOutput.reserve(std::max(needed, 2 * mOutput.capacity()));
    mOutput.resize(needed);
    // Taken after the resize, which may move the buffer.
    char *out = mOutput.data() + start;
    const auto put = [&out](const char *escape, size_t size) {
        std::memcpy(out, escape, size);
        out += size;
    };
    const auto *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype count = text.size();
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = units[i];
        if (c < 0x80) {
            switch (c) {
            case u'<':
                put("&lt;", 4);
                break;
            case u'>':
                put("&gt;", 4);
                break;
            case u'&':
                put("&amp;", 5);
                break;
            case u'"':
                put("&quot;", 6);
                break;
            case u'\r':
                put("&#13;", 5);
                break;
            default:
                *out++ = char(c);
                break;
            }
        } else if (c < 0x800) {
            *out++ = char(0xc0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && i + 1 < count && QChar::isLowSurrogate(units[i + 1])) {
            // The increment consumes the low surrogate, so the pair gives one character: D83D DE00
            // is U+1F600, written as f0 9f 98 80.
            const char32_t code = QChar::surrogateToUcs4(c, units[++i]);
            *out++ = char(0xf0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3f));
            *out++ = char(0x80 | ((code >> 6) & 0x3f));
            *out++ = char(0x80 | (code & 0x3f));
        } else { // lone surrogates were refused before
            *out++ = char(0xe0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        }
    }
    // Cuts off the unused room: "a<b" was given 18 bytes and uses 6.
    mOutput.resize(out - mOutput.constData());
}

} // namespace platform
