#pragma once

#include "shared/svg/XMLElement.h"

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

#include <memory>

class XMLTreeBuilder;

inline const QString kXMLDocumentErrorDomain = QStringLiteral("pixmosa.shared.svg.XMLDocument");

enum XMLDocumentErrorCode : qint64 {
    kXMLDocumentNotWellFormed = 1, // the parser's message says where and why
    kXMLDocumentDeclaresEntities = 2,
    kXMLDocumentNestedTooDeeply = 3,
    kXMLDocumentNotReadable = 4, // a file that cannot be opened
};

// The root of an XML tree, read from bytes.
//
// Reading is local and bounded: external entities are never fetched, a
// document whose type declaration declares entities is refused (no entity
// is ever expanded beyond the five predefined ones and character
// references), and elements may nest kMaximumDepth deep. Text, CDATA,
// comments and processing instructions become leaf nodes in document
// order; the document type declaration itself is not kept.
class XMLDocument : public XMLNode
{
public:
    static constexpr int kMaximumDepth = 256;

    XMLDocument();
    ~XMLDocument() override;

    // Replaces the children by the tree read from data; on failure the
    // document is left empty and the error says why.
    platform::Error readData(const QByteArray &data);

    // The first element child, or null.
    XMLElement *rootElement() const;

    // The first element (pre-order, from the root element) whose "id"
    // attribute is exactly identifier.
    virtual XMLElement *elementWithId(const QString &identifier);

protected:
    // The element object for a start tag; documents of a vocabulary answer
    // their own classes by name.
    virtual std::shared_ptr<XMLElement> makeElement(const QString &qualifiedName,
                                                    const QString &namespaceURI);

private:
    XMLTreeBuilder treeBuilder();
    platform::Error readWithStreamReader(const QByteArray &data);
};
