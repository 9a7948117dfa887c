#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// Reads the XML form of a property list in the plain shape that writers give
// it, straight from the bytes: UTF-8 text, an XML declaration, a document
// type without an internal subset, comments between elements, elements with at
// most one attribute, and text with the five predefined entities and
// character references. Anything beyond that shape (CDATA sections,
// processing instructions, comments inside text, raw carriage returns in text,
// other encodings), and anything malformed or not a valid property list, gives
// std::nullopt, and XmlPropertyListReader reads the document instead, taking
// it or naming what is wrong with it. So the scanner checks at least as much as
// that reader does of what it takes, and gives the same values.
class XmlPropertyListScanner
{
public:
    static std::optional<QVariant> read(QByteArrayView data);

private:
    explicit XmlPropertyListScanner(QByteArrayView data) : mPos(data.data()), mEnd(data.data() + data.size()) {}

    bool readDocument(QVariant &value);
    bool skipDeclaration();
    bool skipDocumentType();
    bool skipMisc();
    bool skipComment();
    bool readStartTag(QByteArrayView &name, bool &empty);
    bool readEndTag(QByteArrayView name);
    bool readElement(int depth, QVariant &value);
    bool readValue(QByteArrayView name, bool empty, int depth, QVariant &value);
    template<typename ReadChild>
    bool readChildren(QByteArrayView container, ReadChild &&readChild);
    bool readArray(int depth, QVariant &value);
    bool readDictionary(int depth, QVariant &value);
    bool readText(QByteArrayView name, bool empty, QString &text);
    bool readName(QByteArrayView &name);
    bool readQuoted(QByteArrayView &value);
    bool skipSpace();
    bool skipText(QByteArrayView text);
    bool startsWith(QByteArrayView prefix) const;

    const char *mPos;
    const char *mEnd;
};

} // namespace platform
