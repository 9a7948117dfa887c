/*
 * Reads a document in one forward pass over its UTF-8 bytes, with mAt as the one cursor, and
 * reports elements, texts and comments to an XMLTreeBuilder as it meets them. read() takes the
 * prolog, then readElement() loops over the root's content until the stack of open names is empty,
 * and then only comments and space may follow. A start tag is first gathered raw into mAttributes
 * and mValues, and its namespaces are bound before a name is resolved. A false from a read method
 * goes straight up to read()'s caller with the cursor and the stacks left as they were, so a
 * reader serves for one reading.
 */
#include "XMLPlainReader.h"

#include "XMLTreeBuilder.h"

#include "shared/svg/XMLDocument.h"

#include "platform/foundation/XmlCharacters.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Namespace declarations count too. Comparing each attribute with the earlier ones takes at most
// 64 * 63 / 2 = 2016 comparisons for a tag at this limit.
constexpr size_t kMostAttributes = 64;

const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QString kXmlnsNamespace = QStringLiteral("http://www.w3.org/2000/xmlns/");
// Unprefixed attributes have an empty prefix, not a null one, as Qt's reader gives them.
const QString kNoPrefix = QStringLiteral("");

// A carriage return is no space here: the plain form has none.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The colon is left out on purpose: readName() handles it, so that it can note where the prefix
// ends.
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameCharacter(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The characters of XML 1.0 but the carriage return and the controls from
// DEL to U+009F.
bool isPlainCharacter(char32_t c)
{
    return platform::isXmlCharacter(c) && c != 0xD && (c < 0x7F || c > 0x9F);
}

// Characters beyond U+FFFF become a surrogate pair. U+1F600 less 0x10000 is 0xF600: its upper bits
// 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
void appendUtf16(std::u16string &text, char32_t c)
{
    if (c < 0x10000) {
        text.push_back(char16_t(c));
        return;
    }
    c -= 0x10000;
    text.push_back(char16_t(0xD800 + (c >> 10)));
    text.push_back(char16_t(0xDC00 + (c & 0x3FF)));
}

// The characters of a document type's identifiers read here: those of a
// public identifier and of a plain address.
bool isIdentifierCharacter(char c)
{
    // strchr() also finds the terminating null of its string, so a null byte has to be ruled out
    // first.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '
        || (c != '\0' && std::strchr("-'()+,./:=?;!*#@$_~", c) != nullptr);
}

// The bytes that stand for themselves in text and in values: ASCII
// characters but the markup's, the quotes in values, and white space in
// values, which reads as spaces.
constexpr std::array<unsigned char, 256> plainBytes()
{
    // Bytes left at zero, among them DEL and everything from 0x80 up, go the slow way through
    // appendCharacter(). The ']' is among them so that the callers get to look for "]]>". A letter
    // has both bits (3), a quote only the text bit (1).
    std::array<unsigned char, 256> bytes {};
    for (int c = 0x20; c < 0x7F; ++c)
        if (c != '<' && c != '&' && c != ']')
            bytes[size_t(c)] = c == '"' || c == '\'' ? XMLPlainReader::kPlainInText
                                                     : XMLPlainReader::kPlainInText | XMLPlainReader::kPlainInValue;
    bytes['\t'] = bytes['\n'] = XMLPlainReader::kPlainInText;
    return bytes;
}
constexpr std::array<unsigned char, 256> kPlainBytes = plainBytes();

bool equalNames(const char *one, int oneLength, const char *other, int otherLength)
{
    return oneLength == otherLength && std::memcmp(one, other, size_t(oneLength)) == 0;
}

} // namespace

// Only pointers into the data are kept, and the names in mOpenNames point there as well, so the
// bytes must outlive the reader and stay unchanged.
XMLPlainReader::XMLPlainReader(const QByteArray &data) : mAt(data.constData()), mEnd(mAt + data.size()) {}

bool XMLPlainReader::read(XMLTreeBuilder &builder)
{
    if (startsWith("\xEF\xBB\xBF"))
        mAt += 3;
    // Tested before any space is skipped, as a declaration may stand only at the very start. The
    // space after "<?xml" tells it from a processing instruction such as "<?xml-stylesheet", which
    // falls through to readElement() and is refused there.
    if (startsWith("<?xml") && mEnd - mAt > 5 && isSpace(mAt[5]) && !readDeclaration())
        return false;
    // Comments may stand on either side of the document type, but a second one is refused.
    bool typed = false;
    for (;;) {
        skipSpace();
        if (startsWith("<!--")) {
            if (!readComment(builder))
                return false;
        } else if (startsWith("<!DOCTYPE")) {
            if (typed || !readDocumentType())
                return false;
            typed = true;
        } else {
            break;
        }
    }
    if (!readElement(builder))
        return false;
    for (;;) {
        skipSpace();
        // The one successful end: the root is closed and nothing but space and comments came after
        // it.
        if (mAt == mEnd)
            return true;
        if (!startsWith("<!--") || !readComment(builder))
            return false;
    }
}

bool XMLPlainReader::readDeclaration()
{
    mAt += 5;
    // The pseudo-attributes, in the one order they may come in; only the
    // version is required. Each is true when absent and allowed to be, or
    // present whole with one of the values accepted.
    const auto pseudoAttribute = [this](const char *name, bool required,
                                        std::initializer_list<QByteArrayView> accepted) {
        const char *start = mAt;
        if (!skipSpace() || !startsWith(name)) {
            // Going back gives the next pseudo-attribute its leading space again. In version="1.0"
            // standalone="yes" the try for the encoding skips the space, finds another name and
            // returns here; without this, standalone would fail for want of a space.
            mAt = start;
            return !required;
        }
        mAt += std::strlen(name);
        skipSpace();
        if (mAt == mEnd || *mAt != '=')
            return false;
        ++mAt;
        skipSpace();
        if (mAt == mEnd || (*mAt != '"' && *mAt != '\''))
            return false;
        const char quote = *mAt++;
        const char *valueStart = mAt;
        while (mAt < mEnd && *mAt != quote && isNameCharacter(*mAt))
            ++mAt;
        if (mAt == mEnd || *mAt != quote)
            return false;
        const QByteArrayView value(valueStart, mAt - valueStart);
        ++mAt;
        // Values are compared exactly, so "Utf-8" is refused although it names the same encoding.
        return std::find(accepted.begin(), accepted.end(), value) != accepted.end();
    };
    if (!pseudoAttribute("version", true, { "1.0" }) || !pseudoAttribute("encoding", false, { "UTF-8", "utf-8" })
        || !pseudoAttribute("standalone", false, { "yes", "no" }))
        return false;
    skipSpace();
    if (!startsWith("?>"))
        return false;
    mAt += 2;
    return true;
}

bool XMLPlainReader::readDocumentType()
{
    mAt += 9;
    Name root;
    if (!skipSpace() || !readName(root))
        return false;
    // A quoted identifier with the space required before it. The closing quote is tested before
    // the character set, so an apostrophe may stand within double quotes but ends a literal that
    // began with one.
    const auto literal = [this] {
        if (!skipSpace() || mAt == mEnd || (*mAt != '"' && *mAt != '\''))
            return false;
        const char quote = *mAt++;
        while (mAt < mEnd && *mAt != quote && isIdentifierCharacter(*mAt))
            ++mAt;
        if (mAt == mEnd || *mAt != quote)
            return false;
        ++mAt;
        return true;
    };
    // The first condition below may skip the space and then not find SYSTEM. Comparing with this
    // position lets the PUBLIC branch know that there was a space without skipping it twice.
    const char *afterName = mAt;
    if (skipSpace() && startsWith("SYSTEM")) {
        mAt += 6;
        if (!literal())
            return false;
    } else if (mAt != afterName && startsWith("PUBLIC")) {
        mAt += 6;
        if (!literal() || !literal())
            return false;
    }
    // An internal subset is left to Qt's reader.
    skipSpace();
    if (mAt == mEnd || *mAt != '>')
        return false;
    ++mAt;
    return true;
}

bool XMLPlainReader::readComment(XMLTreeBuilder &builder)
{
    mAt += 4;
    mText.clear();
    for (;;) {
        if (mAt == mEnd)
            return false;
        // Two hyphens may only be the start of the end mark, so "a--b" is refused while "a-b"
        // passes. This has to come before appendCharacter(), which would take the hyphens as text.
        if (startsWith("--")) {
            if (!startsWith("-->"))
                return false;
            mAt += 3;
            break;
        }
        if (!appendCharacter(mText))
            return false;
    }
    builder.addLeaf(XMLNodeKind::Comment, QStringView(mText.data(), qsizetype(mText.size())));
    return true;
}

bool XMLPlainReader::readElement(XMLTreeBuilder &builder)
{
    if (!readStartTag(builder))
        return false;
    // Each start tag pushes a name and each end tag pops one, so the loop ends when the root
    // closes. For a root such as <svg/>, opened and closed by readStartTag(), it doesn't run at
    // all.
    while (!mOpenNames.empty()) {
        if (mAt == mEnd)
            return false;
        bool read;
        if (*mAt != '<')
            read = readText(builder);
        else if (startsWith("</"))
            read = readEndTag(builder);
        else if (startsWith("<!--"))
            read = readComment(builder);
        else
            read = readStartTag(builder);
        if (!read)
            return false;
    }
    return true;
}

bool XMLPlainReader::readStartTag(XMLTreeBuilder &builder)
{
    if (mAt == mEnd || *mAt != '<')
        return false;
    ++mAt;
    Name name;
    if (!readName(name))
        return false;
    // The values of one tag lie end to end in mValues. Each attribute keeps an offset and not a
    // pointer, since the buffer may move while it grows.
    mAttributes.clear();
    mValues.clear();
    for (;;) {
        // Space is required before an attribute but not before the tag's end: a="1"b="2" is
        // refused, a="1"/> is not.
        const bool spaced = skipSpace();
        if (mAt == mEnd)
            return false;
        if (*mAt == '>' || *mAt == '/')
            break;
        RawAttribute attribute {};
        if (!spaced || !readName(attribute.name))
            return false;
        skipSpace();
        if (mAt == mEnd || *mAt != '=')
            return false;
        ++mAt;
        skipSpace();
        attribute.valueStart = mValues.size();
        if (!readAttributeValue())
            return false;
        attribute.valueLength = mValues.size() - attribute.valueStart;
        // Each attribute is compared with those before it: an element with
        // very many is left to Qt's reader.
        if (mAttributes.size() == kMostAttributes)
            return false;
        for (const RawAttribute &earlier : mAttributes)
            if (equalNames(earlier.name.start, earlier.name.length, attribute.name.start, attribute.name.length))
                return false;
        mAttributes.push_back(attribute);
    }
    const bool empty = *mAt == '/';
    if (empty && !startsWith("/>"))
        return false;
    mAt += empty ? 2 : 1;
    // Binding waits until all attributes are read, because a declaration also holds for the
    // element's own name and for attributes written before it. The depth is checked before this
    // element is opened, so at most kMaximumDepth elements are open at once.
    if (builder.openElements() >= XMLDocument::kMaximumDepth || !bindNamespaces())
        return false;

    // This view lies in mNames, which the next widened() call overwrites. It must not be used once
    // the loop over the attributes has begun.
    const QStringView qualifiedName = widened(name);
    // Without a prefix the default namespace is looked up, and finding none is no fault. A prefix
    // must be bound.
    const Binding *binding = bindingOf(name.colon < 0 ? QStringView() : qualifiedName.left(name.colon));
    if (name.colon >= 0 && !binding)
        return false;
    platform::XmlNames::Element &named = builder.names(qualifiedName);
    std::vector<XMLAttribute> attributes;
    attributes.reserve(mAttributes.size());
    for (const RawAttribute &raw : mAttributes) {
        const Name &attributeName = raw.name;
        // Skips both xmlns and xmlns:prefix, comparing the whole name or the part before the
        // colon. Declarations have done their work in bindNamespaces() and don't become
        // attributes, nor do they count in the index given to the builder.
        if (equalNames(attributeName.start, attributeName.colon < 0 ? attributeName.length : attributeName.colon,
                       "xmlns", 5))
            continue;
        const QStringView attributeQualifiedName = widened(attributeName);
        const QStringView value(mValues.data() + raw.valueStart, qsizetype(raw.valueLength));
        // The default namespace doesn't apply to attributes, so an unprefixed one gets no
        // namespace whatever is bound.
        if (attributeName.colon < 0) {
            attributes.push_back(XMLTreeBuilder::attribute(named, attributes.size(), attributeQualifiedName,
                                                           kNoPrefix, attributeQualifiedName, QString(), value));
            continue;
        }
        const QStringView prefix = attributeQualifiedName.left(attributeName.colon);
        // The xml prefix is bound without a declaration. It is never in mBindings, as
        // bindNamespaces() refuses to declare it.
        static const Binding kXmlBinding { QStringLiteral("xml"), kXmlNamespace };
        const Binding *attributeBinding = prefix == u"xml" ? &kXmlBinding : bindingOf(prefix);
        if (!attributeBinding)
            return false;
        const QStringView localName = attributeQualifiedName.mid(attributeName.colon + 1);
        // Two different qualified names can still be the same attribute: a:x and b:x clash when a
        // and b are bound to one namespace. Unprefixed ones are passed over, having no namespace.
        for (const XMLAttribute &earlier : attributes)
            if (!earlier.prefix.isEmpty() && earlier.localName == localName
                && earlier.namespaceURI == attributeBinding->namespaceURI)
                return false;
        attributes.push_back(XMLTreeBuilder::attribute(named, attributes.size(), attributeQualifiedName,
                                                       attributeBinding->prefix, localName,
                                                       attributeBinding->namespaceURI, value));
    }
    builder.startElement(named, binding ? QStringView(binding->namespaceURI) : QStringView(), std::move(attributes));
    // Pushed for an empty element too, because closeElement() pops this stack together with the
    // builder's and the bindings'.
    mOpenNames.push_back(name);
    if (empty)
        closeElement(builder);
    return true;
}

bool XMLPlainReader::readEndTag(XMLTreeBuilder &builder)
{
    mAt += 2;
    Name name;
    if (!readName(name))
        return false;
    // There is always an open name here, since readElement() calls this only while the stack isn't
    // empty. The names are compared as written, prefix included.
    const Name &open = mOpenNames.back();
    if (!equalNames(name.start, name.length, open.start, open.length))
        return false;
    skipSpace();
    if (mAt == mEnd || *mAt != '>')
        return false;
    ++mAt;
    closeElement(builder);
    return true;
}

// Undoes what one start tag did. The builder's open node, the name, the bindings and their mark
// must go together, or later end tags and prefixes would be matched against the wrong element.
void XMLPlainReader::closeElement(XMLTreeBuilder &builder)
{
    builder.endElement();
    mOpenNames.pop_back();
    mBindings.resize(mBindingsOpen.back());
    mBindingsOpen.pop_back();
}

// Collects everything up to the next '<' into one text, references included. Reaching the end of
// the data isn't refused here but by readElement(), which still has an element open.
bool XMLPlainReader::readText(XMLTreeBuilder &builder)
{
    mText.clear();
    while (mAt < mEnd && *mAt != '<') {
        if (appendPlainRun(mText, kPlainInText))
            continue;
        if (*mAt == '&') {
            if (!appendReference(mText))
                return false;
        } else if (startsWith("]]>") || !appendCharacter(mText)) {
            return false;
        }
    }
    builder.addText(QStringView(mText.data(), qsizetype(mText.size())));
    return true;
}

// Takes a name with at most one colon, which must have a name start after it. "svg:rect" gives
// length 8 and colon 3; "a:" and "a:1" stop at the colon and are refused below.
bool XMLPlainReader::readName(Name &name)
{
    const char *start = mAt;
    if (mAt == mEnd || !isNameStart(*mAt))
        return false;
    int colon = -1;
    ++mAt;
    while (mAt < mEnd) {
        if (isNameCharacter(*mAt)) {
            ++mAt;
        } else if (*mAt == ':' && colon < 0 && mEnd - mAt > 1 && isNameStart(mAt[1])) {
            colon = int(mAt - start);
            mAt += 2;
        } else {
            break;
        }
    }
    // A name going on beyond ASCII, or with a second colon, is Qt's reader's.
    if (mAt < mEnd && (uchar(*mAt) >= 0x80 || *mAt == ':'))
        return false;
    name = { start, int(mAt - start), colon };
    return true;
}

bool XMLPlainReader::readAttributeValue()
{
    if (mAt == mEnd || (*mAt != '"' && *mAt != '\''))
        return false;
    const char quote = *mAt++;
    while (mAt < mEnd) {
        if (appendPlainRun(mValues, kPlainInValue))
            continue;
        const char c = *mAt;
        // The other kind of quote isn't plain in a value either. It fails this test and is
        // appended by appendCharacter().
        if (c == quote) {
            ++mAt;
            return true;
        }
        if (c == '<' || (c == ']' && startsWith("]]>")))
            return false;
        // What a reference yields is appended as it is, so a tab or line feed written as a
        // character reference stays one, while the literal character below becomes a space.
        if (c == '&') {
            if (!appendReference(mValues))
                return false;
        } else if (c == '\t' || c == '\n') {
            // White space in a value is read as spaces.
            mValues.push_back(u' ');
            ++mAt;
        } else if (!appendCharacter(mValues)) {
            return false;
        }
    }
    return false;
}

// Never fails: false only means that the byte at the cursor needs a closer look, and the callers
// then handle that one character. Plain bytes are all ASCII, so widening each to one UTF-16 unit
// is exact.
bool XMLPlainReader::appendPlainRun(std::u16string &text, PlainIn where)
{
    const char *start = mAt;
    while (mAt < mEnd && (kPlainBytes[uchar(*mAt)] & where))
        ++mAt;
    const size_t length = size_t(mAt - start);
    const size_t at = text.size();
    text.resize(at + length);
    std::copy(start, mAt, text.begin() + qsizetype(at));
    return length != 0;
}

bool XMLPlainReader::bindNamespaces()
{
    // Marks how many bindings were in force before this element, even if it declares none, so that
    // closeElement() can cut back to it. With two declarations on the root and none on its child,
    // the marks are 0 and 2.
    mBindingsOpen.push_back(mBindings.size());
    for (const RawAttribute &raw : mAttributes) {
        const Name &name = raw.name;
        const bool declaresDefault = name.colon < 0 && equalNames(name.start, name.length, "xmlns", 5);
        const bool declaresPrefix = name.colon == 5 && equalNames(name.start, 5, "xmlns", 5);
        if (!declaresDefault && !declaresPrefix)
            continue;
        QString namespaceURI = QStringView(mValues.data() + raw.valueStart, qsizetype(raw.valueLength)).toString();
        // An empty value, which would take back the default namespace, is refused, and so is
        // binding anything to the two reserved namespaces.
        if (namespaceURI.isEmpty() || namespaceURI == kXmlNamespace || namespaceURI == kXmlnsNamespace)
            return false;
        QString prefix;
        if (declaresPrefix) {
            // Skips "xmlns:", six bytes, so "xmlns:xlink" gives the prefix "xlink". For a default
            // declaration the prefix stays empty, which is what bindingOf() is asked for with an
            // unprefixed element.
            prefix = QString::fromLatin1(name.start + 6, name.length - 6);
            if (prefix == u"xml" || prefix == u"xmlns")
                return false;
        }
        mBindings.push_back({ std::move(prefix), std::move(namespaceURI) });
    }
    return true;
}

const XMLPlainReader::Binding *XMLPlainReader::bindingOf(QStringView prefix) const
{
    // Searched from the newest binding back, so an inner declaration hides an outer one of the
    // same prefix. The pointer returned holds only until mBindings changes.
    for (auto binding = mBindings.rbegin(); binding != mBindings.rend(); ++binding)
        if (binding->prefix == prefix)
            return &*binding;
    return nullptr;
}

bool XMLPlainReader::appendReference(std::u16string &text)
{
    const char *start = mAt + 1;
    const char *semicolon = start;
    // Looks at no more than ten characters for the semicolon, so a stray '&' doesn't cause a
    // search through the rest of the data. "#x10FFFF" takes eight.
    while (semicolon < mEnd && semicolon - start < 10 && *semicolon != ';')
        ++semicolon;
    if (semicolon == mEnd || *semicolon != ';')
        return false;
    const char32_t code = platform::xmlReferencedCharacter(QByteArrayView(start, semicolon - start));
    if (!isPlainCharacter(code))
        return false;
    appendUtf16(text, code);
    mAt = semicolon + 1;
    return true;
}

// Decodes one UTF-8 sequence; the cursor must be before the end and moves only on success. The
// bytes C3 A9 give 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
bool XMLPlainReader::appendCharacter(std::u16string &text)
{
    const uchar lead = uchar(*mAt);
    int length;
    char32_t code;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return false;
    }
    if (mEnd - mAt < length)
        return false;
    for (int i = 1; i < length; ++i) {
        const uchar next = uchar(mAt[i]);
        if ((next & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (next & 0x3F);
    }
    // The shortest form only; surrogates and code points beyond U+10FFFF
    // are no characters.
    static constexpr char32_t kLeast[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (code < kLeast[length] || !isPlainCharacter(code))
        return false;
    appendUtf16(text, code);
    mAt += length;
    return true;
}

bool XMLPlainReader::startsWith(const char *text) const
{
    // The length is checked first, so that nothing is read beyond the end of the data.
    const size_t length = std::strlen(text);
    return size_t(mEnd - mAt) >= length && std::memcmp(mAt, text, length) == 0;
}

bool XMLPlainReader::skipSpace()
{
    const char *start = mAt;
    while (mAt < mEnd && isSpace(*mAt))
        ++mAt;
    return mAt != start;
}

QStringView XMLPlainReader::widened(const Name &name)
{
    mNames.resize(size_t(name.length));
    std::copy(name.start, name.start + name.length, mNames.begin());
    return QStringView(mNames.data(), qsizetype(mNames.size()));
}
