/*
 * Builds the QVariant tree in one pass over the bytes, moving the cursor mPos towards mEnd. read
 * runs readDocument, which passes the prolog and descends through readValue, readArray and
 * readDictionary; scalar text is converted by XmlPropertyListReader::scalarValue. Input outside
 * the accepted shape makes a step return false, which travels up to read and becomes std::nullopt.
 * The cursor is not put back after such a failure, so the scan has to be given up. Names and
 * quoted values are views into the caller's bytes, which must stay alive and unchanged during the
 * scan.
 */
#include "XmlPropertyListScanner.h"

#include "PropertyListText.h"
#include "XmlPropertyListReader.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/XmlCharacters.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c)
{
    // Only ASCII letters count, so a name with other letters ends the scan and leaves the document
    // to the stream reader.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameCharacter(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Characters of public identifiers.
bool isPublicIdCharacter(char c)
{
    // strchr also finds the terminator of its string, so a zero byte has to be excluded by hand.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || (c != '\0' && std::strchr(" \r\n-'()+,./:=?;!*#@$_%", c) != nullptr);
}

// The length of the UTF-8 sequence at `p` when it is a character XML allows
// in text other than a carriage return; 0 otherwise.
int characterLength(const uchar *p, const uchar *end)
{
    // The lead byte is read without a check, so p must be before end.
    const uchar lead = p[0];
    // XML turns a raw carriage return into a line feed, whereas the scanner keeps bytes as they
    // are; refusing it avoids a different value.
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' ? 1 : 0;
    const auto continues = [&](int count) {
        // The distance includes the lead byte: with two bytes left, continues(1) passes and
        // continues(2) fails.
        if (end - p <= count)
            return false;
        for (int i = 1; i <= count; ++i)
            if ((p[i] & 0xc0) != 0x80)
                return false;
        return true;
    };
    // Leads 0xc0 and 0xc1 could only begin overlong forms of ASCII, so the range starts at 0xc2.
    if (lead >= 0xc2 && lead <= 0xdf)
        return continues(1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        // For instance, e0 9f bf would be U+07FF in three bytes where two suffice, and ed a0 80
        // would be the surrogate U+D800.
        if (!continues(2) || (lead == 0xe0 && p[1] < 0xa0) || (lead == 0xed && p[1] > 0x9f))
            return 0;                                                // overlong, or a surrogate
        return lead == 0xef && p[1] == 0xbf && p[2] >= 0xbe ? 0 : 3; // U+FFFE, U+FFFF
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        if (!continues(3) || (lead == 0xf0 && p[1] < 0x90) || (lead == 0xf4 && p[1] > 0x8f))
            return 0; // overlong, or beyond U+10FFFF
        return 4;
    }
    return 0;
}

// Whether [begin, end) is all characters XML allows, in UTF-8; `markup` lists
// the ASCII characters that may not appear.
bool isPlainText(const char *begin, const char *end, const char *markup)
{
    const auto *p = reinterpret_cast<const uchar *>(begin);
    const auto *last = reinterpret_cast<const uchar *>(end);
    while (p < last) {
        // A zero byte matches the terminator of markup, so it is refused even when markup is
        // empty.
        if (*p < 0x80 && std::strchr(markup, *p) != nullptr)
            return false;
        const int length = characterLength(p, last);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

// Does no checking of its own; decodeText passes only nonzero results of xmlReferencedCharacter.
// Example: U+20AC becomes e2 82 ac.
void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xc0 | (code >> 6))).append(char(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
        out.append(char(0xe0 | (code >> 12))).append(char(0x80 | ((code >> 6) & 0x3f))).append(char(0x80 | (code & 0x3f)));
    } else {
        out.append(char(0xf0 | (code >> 18)))
            .append(char(0x80 | ((code >> 12) & 0x3f)))
            .append(char(0x80 | ((code >> 6) & 0x3f)))
            .append(char(0x80 | (code & 0x3f)));
    }
}

// Character data with its references resolved; false when it is not plain
// text or holds "]]>", which XML does not allow there.
bool decodeText(const char *begin, const char *end, QString &text)
{
    const QByteArrayView raw(begin, end - begin);
    // Looked for in the raw bytes, before references are resolved, so "]]&gt;" remains allowed.
    if (raw.contains("]]>"))
        return false;
    // Without references the input can be converted directly, with no intermediate copy.
    if (!raw.contains('&')) {
        if (!isPlainText(begin, end, "<"))
            return false;
        text = PropertyListText::fromUtf8(raw);
        return true;
    }
    QByteArray decoded;
    decoded.reserve(raw.size());
    // Each turn copies the plain stretch up to the next ampersand and then the character it refers
    // to. "a&lt;b" adds "a", then "<", and the second turn finds no ampersand, adds "b" and stops.
    for (const char *p = begin; p < end;) {
        const char *amp = static_cast<const char *>(std::memchr(p, '&', size_t(end - p)));
        const char *plainEnd = amp ? amp : end;
        // Only the raw stretches are tested, so a "<" that came from a reference is not mistaken
        // for markup.
        if (!isPlainText(p, plainEnd, "<"))
            return false;
        decoded.append(p, plainEnd - p);
        if (!amp)
            break;
        const char *semicolon = static_cast<const char *>(std::memchr(amp, ';', size_t(end - amp)));
        if (!semicolon)
            return false;
        const char32_t code = xmlReferencedCharacter(QByteArrayView(amp + 1, semicolon - amp - 1));
        if (code == 0)
            return false;
        appendUtf8(decoded, code);
        p = semicolon + 1;
    }
    text = PropertyListText::fromUtf8(decoded);
    return true;
}

// The names of the scalar elements as the reader knows them.
QStringView scalarElement(QByteArrayView name)
{
    // "key" is not listed, so a <key> where a value belongs is refused by readValue.
    static const std::pair<QByteArrayView, QStringView> kScalars[] = {
        { "string", u"string" },
        { "integer", u"integer" },
        { "real", u"real" },
        { "true", u"true" },
        { "false", u"false" },
        { "date", u"date" },
        { "data", u"data" },
    };
    for (const auto &[bytes, element] : kScalars)
        if (name == bytes)
            return element;
    // The empty view is how readValue recognises an unknown name.
    return {};
}

} // namespace

std::optional<QVariant> XmlPropertyListScanner::read(QByteArrayView data)
{
    XmlPropertyListScanner scanner(data);
    QVariant value;
    if (!scanner.readDocument(value))
        return std::nullopt;
    return value;
}

bool XmlPropertyListScanner::readDocument(QVariant &value)
{
    if (startsWith("\xef\xbb\xbf"))
        mPos += 3;
    if (startsWith("<?xml") && !skipDeclaration())
        return false;
    if (!skipMisc())
        return false;
    if (startsWith("<!DOCTYPE") && (!skipDocumentType() || !skipMisc()))
        return false;
    QByteArrayView name;
    bool empty = false;
    if (!readStartTag(name, empty))
        return false;
    // A root other than <plist> is itself the value, as in XmlPropertyListReader::readDocument.
    if (name != "plist") {
        if (!readValue(name, empty, 0, value))
            return false;
    } else if (empty || !skipMisc() || startsWith("</") || !readElement(0, value) || !skipMisc()
               || !readEndTag("plist")) {
        // Reached when <plist> is empty, holds no value or a bad one, holds a second one, or is
        // not closed.
        return false;
    }
    // skipMisc also succeeds in front of a "<", so the end has to be tested separately to refuse a
    // second root.
    return skipMisc() && mPos == mEnd;
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, the last two
// optional.
bool XmlPropertyListScanner::skipDeclaration()
{
    // The caller has matched "<?xml", and these are its five bytes.
    mPos += 5;
    const QByteArrayView order[] = { "version", "encoding", "standalone" };
    qsizetype next = 0;
    for (;;) {
        const bool spaced = skipSpace();
        if (startsWith("?>")) {
            mPos += 2;
            return next > 0;
        }
        QByteArrayView name;
        QByteArrayView value;
        // Space is required before a name, which also turns away "<?xml-stylesheet". Around the
        // equals sign it is optional, so the result of skipSpace is dropped there.
        if (!spaced || !readName(name) || (skipSpace(), !skipText("=")))
            return false;
        skipSpace();
        if (!readQuoted(value))
            return false;
        // Searching from order + next enforces the order and refuses repeats. After "version" next
        // is 1, so a second "version" is not found, while "standalone" may follow directly. The
        // test on next == 0 makes "version" come first.
        const auto *known = std::find(std::begin(order) + next, std::end(order), name);
        if (known == std::end(order) || (next == 0 && known != std::begin(order)))
            return false;
        next = known - std::begin(order) + 1;
        if ((name == "version" && value != "1.0") || (name == "encoding" && value.compare("UTF-8", Qt::CaseInsensitive) != 0)
            || (name == "standalone" && value != "yes" && value != "no"))
            return false;
    }
}

// <!DOCTYPE name>, <!DOCTYPE name SYSTEM "…"> or <!DOCTYPE name PUBLIC "…" "…">.
bool XmlPropertyListScanner::skipDocumentType()
{
    mPos += 9;
    QByteArrayView name;
    QByteArrayView literal;
    if (!skipSpace() || !readName(name))
        return false;
    const bool spaced = skipSpace();
    if (spaced && skipText("PUBLIC")) {
        // The public identifier is checked for its characters, then the system identifier
        // overwrites it in literal; neither is used further.
        if (!skipSpace() || !readQuoted(literal)
            || !std::all_of(literal.begin(), literal.end(), isPublicIdCharacter) || !skipSpace() || !readQuoted(literal))
            return false;
        skipSpace();
    } else if (spaced && skipText("SYSTEM")) {
        if (!skipSpace() || !readQuoted(literal))
            return false;
        skipSpace();
    }
    // An internal subset begins with "[" and fails here, so a document that may declare entities
    // of its own goes to the stream reader.
    return skipText(">");
}

// White space and comments.
bool XmlPropertyListScanner::skipMisc()
{
    for (;;) {
        skipSpace();
        // Success leaves the cursor at the end or on a "<"; other text ends the scan. Processing
        // instructions and CDATA sections also stop here, and readStartTag refuses them because
        // "?" and "!" cannot begin a name.
        if (!startsWith("<!--"))
            return mPos == mEnd || *mPos == '<';
        if (!skipComment())
            return false;
    }
}

// A comment may not hold "--", nor end in "-".
bool XmlPropertyListScanner::skipComment()
{
    const char *start = mPos + 4;
    const QByteArrayView rest(start, mEnd - start);
    // The first "--" has to belong to the closing "-->". That covers both rules: in "a--->" the
    // first pair is followed by "-" and not ">".
    const qsizetype dashes = rest.indexOf("--");
    if (dashes < 0 || dashes + 2 >= rest.size() || rest[dashes + 2] != '>' || !isPlainText(start, start + dashes, ""))
        return false;
    mPos = start + dashes + 3;
    return true;
}

// '<' name, at most one attribute, then '>' or "/>".
bool XmlPropertyListScanner::readStartTag(QByteArrayView &name, bool &empty)
{
    if (!skipText("<") || !readName(name))
        return false;
    // The attribute is checked for its form and then dropped. With one at most, no name can
    // repeat, which XML forbids, so no search for duplicates is needed.
    int attributes = 0;
    for (;;) {
        const bool spaced = skipSpace();
        if (startsWith(">") || startsWith("/>")) {
            empty = *mPos == '/';
            mPos += empty ? 2 : 1;
            return true;
        }
        QByteArrayView attribute;
        QByteArrayView value;
        if (!spaced || ++attributes > 1 || !readName(attribute) || (skipSpace(), !skipText("=")))
            return false;
        skipSpace();
        if (!readQuoted(value))
            return false;
    }
}

bool XmlPropertyListScanner::readEndTag(QByteArrayView name)
{
    QByteArrayView closed;
    // Start and end tags are matched here by name, with nothing else in the scanner to do it.
    // White space may stand before the ">" but not after "</".
    if (!skipText("</") || !readName(closed) || closed != name)
        return false;
    skipSpace();
    return skipText(">");
}

bool XmlPropertyListScanner::readElement(int depth, QVariant &value)
{
    QByteArrayView name;
    bool empty = false;
    return readStartTag(name, empty) && readValue(name, empty, depth, value);
}

bool XmlPropertyListScanner::readValue(QByteArrayView name, bool empty, int depth, QVariant &value)
{
    if (name == "array" || name == "dict") {
        // Counts as XmlPropertyListReader::readValue does and comes before the empty case, so
        // <array/> uses up a level too. A document nested too deep is then read again there and
        // gets its error.
        if (depth >= PropertyList::kMaxDepth)
            return false;
        if (empty) {
            value = name == "array" ? QVariant(QVariantList()) : QVariant(QVariantMap());
            return true;
        }
        return name == "array" ? readArray(depth + 1, value) : readDictionary(depth + 1, value);
    }
    const QStringView element = scalarElement(name);
    QString text;
    // An element such as <true/> goes on with empty text, and scalarValue decides whether that is
    // a value: <integer/> is refused there.
    if (element.isEmpty() || !readText(name, empty, text))
        return false;
    std::optional<QVariant> scalar = XmlPropertyListReader::scalarValue(element, text);
    if (!scalar)
        return false;
    value = std::move(*scalar);
    return true;
}

// The children of a container up to its end tag, each read by readChild.
template<typename ReadChild>
bool XmlPropertyListScanner::readChildren(QByteArrayView container, ReadChild &&readChild)
{
    // readChild has to consume one whole entry or return false. At the end of the data it finds no
    // start tag and returns false, which ends the loop.
    for (;;) {
        if (!skipMisc())
            return false;
        if (startsWith("</"))
            return readEndTag(container);
        if (!readChild())
            return false;
    }
}

bool XmlPropertyListScanner::readArray(int depth, QVariant &value)
{
    QVariantList list;
    const bool read = readChildren("array", [&] {
        QVariant item;
        if (!readElement(depth, item))
            return false;
        list.append(std::move(item));
        return true;
    });
    // The caller's value is set only after the end tag has matched.
    if (read)
        value = QVariant(std::move(list));
    return read;
}

bool XmlPropertyListScanner::readDictionary(int depth, QVariant &value)
{
    QVariantMap map;
    // One call takes a key together with its value, so a key followed by </dict> is refused. A key
    // greater than the last one cannot be a repeat, so the lookup is left to keys out of order.
    const bool read = readChildren("dict", [&] {
        QByteArrayView name;
        bool empty = false;
        QString key;
        QVariant item;
        if (!readStartTag(name, empty) || name != "key" || !readText(name, empty, key) || !skipMisc()
            || startsWith("</") || !readElement(depth, item))
            return false;
        // Writers sort their keys, so a key mostly goes at the end.
        if (map.isEmpty() || map.lastKey() < key)
            map.insert(map.cend(), key, std::move(item));
        else if (!map.contains(key))
            map.insert(key, std::move(item));
        else
            return false;
        return true;
    });
    if (read)
        value = QVariant(std::move(map));
    return read;
}

// The text of an element up to its end tag; no elements, comments or CDATA
// sections inside.
bool XmlPropertyListScanner::readText(QByteArrayView name, bool empty, QString &text)
{
    if (empty) {
        text.clear();
        return true;
    }
    // The text ends at the first "<", whatever that begins. readEndTag then refuses all but the
    // element's own end tag, and with it child elements, comments and CDATA sections.
    const char *end = static_cast<const char *>(std::memchr(mPos, '<', size_t(mEnd - mPos)));
    if (!end)
        return false;
    const char *start = mPos;
    mPos = end;
    // The cursor moves past the end tag first; start and end still mark the text to decode.
    return readEndTag(name) && decodeText(start, end, text);
}

bool XmlPropertyListScanner::readName(QByteArrayView &name)
{
    const char *start = mPos;
    if (mPos == mEnd || !isNameStart(*mPos))
        return false;
    while (mPos < mEnd && isNameCharacter(*mPos))
        ++mPos;
    name = QByteArrayView(start, mPos - start);
    return true;
}

// A quoted value of printable ASCII without markup.
bool XmlPropertyListScanner::readQuoted(QByteArrayView &value)
{
    if (mPos == mEnd || (*mPos != '"' && *mPos != '\''))
        return false;
    const char quote = *mPos++;
    const char *start = mPos;
    while (mPos < mEnd && *mPos != quote) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second. Tabs and line breaks are refused too, since XML
        // changes them to spaces in attribute values.
        if (*mPos < 0x20 || *mPos > 0x7e || *mPos == '<' || *mPos == '&')
            return false;
        ++mPos;
    }
    if (mPos == mEnd)
        return false;
    value = QByteArrayView(start, mPos - start);
    ++mPos;
    return true;
}

// Whether there was any.
bool XmlPropertyListScanner::skipSpace()
{
    const char *start = mPos;
    while (mPos < mEnd && isSpace(*mPos))
        ++mPos;
    return mPos > start;
}

// Passes over `text` when it comes next.
bool XmlPropertyListScanner::skipText(QByteArrayView text)
{
    if (!startsWith(text))
        return false;
    mPos += text.size();
    return true;
}

bool XmlPropertyListScanner::startsWith(QByteArrayView prefix) const
{
    // The length is compared first, so that memcmp does not read past mEnd.
    return mEnd - mPos >= prefix.size() && std::memcmp(mPos, prefix.data(), size_t(prefix.size())) == 0;
}

} // namespace platform
