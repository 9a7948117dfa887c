#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class XMLTreeBuilder;

// A quick reader of XML in the plain form nearly every artwork file has:
// UTF-8 without carriage returns; an XML declaration and a document type
// declaration without an internal subset; elements, attributes, text and
// comments; the predefined entities and character references; namespaces.
// It builds the same tree Qt's stream reader would, and answers false at
// anything else (a CDATA section, a processing instruction, another
// encoding, a name beyond ASCII, a fault of any kind), leaving what it built
// to be thrown away and the document to be read again by Qt's reader, which
// decides and words every error.
class XMLPlainReader
{
public:
    explicit XMLPlainReader(const QByteArray &data);

    // Where a byte may be copied as the character it is.
    enum PlainIn : unsigned char {
        kPlainInText = 1,
        kPlainInValue = 2,
    };

    bool read(XMLTreeBuilder &builder);

private:
    struct Name
    {
        const char *start = nullptr;
        int length = 0;
        int colon = -1; // the prefix's length, or -1 without one
    };
    struct RawAttribute
    {
        Name name;
        size_t valueStart;
        size_t valueLength;
    };
    struct Binding
    {
        QString prefix;
        QString namespaceURI;
    };

    bool readDeclaration();
    bool readDocumentType();
    bool readComment(XMLTreeBuilder &builder);
    bool readElement(XMLTreeBuilder &builder);
    bool readStartTag(XMLTreeBuilder &builder);
    bool readEndTag(XMLTreeBuilder &builder);
    bool readText(XMLTreeBuilder &builder);
    void closeElement(XMLTreeBuilder &builder);

    bool readName(Name &name);
    bool readAttributeValue();
    bool bindNamespaces();
    const Binding *bindingOf(QStringView prefix) const;
    // Appends the characters from here that need no more than a copy;
    // false when there are none.
    bool appendPlainRun(std::u16string &text, PlainIn where);
    bool appendReference(std::u16string &text);
    bool appendCharacter(std::u16string &text);

    bool startsWith(const char *text) const;
    bool skipSpace();
    // The name in UTF-16, valid until the next call.
    QStringView widened(const Name &name);

    const char *mAt;
    const char *const mEnd;
    std::vector<RawAttribute> mAttributes;
    std::u16string mValues;
    std::u16string mNames;
    std::u16string mText;
    std::vector<Binding> mBindings;
    std::vector<size_t> mBindingsOpen;
    std::vector<Name> mOpenNames;
};
