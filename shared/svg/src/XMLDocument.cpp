/*
 * Reads XML bytes into a tree of nodes below the document and finds elements in it. readData()
 * tries the plain reader first and, when that declines, starts over with QXmlStreamReader; both
 * fill the tree through an XMLTreeBuilder, which gets its elements from makeElement(). The tree
 * holds either a whole document or, after an error, nothing. Lookups start at the root element, so
 * they find nothing before a successful read.
 */
#include "shared/svg/XMLDocument.h"

#include "XMLPlainReader.h"
#include "XMLTreeBuilder.h"

#include "platform/foundation/XmlNames.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

// The kind is checked first because the cast is valid only for elements. An element without the
// attribute matches no identifier, not even an empty one, since an empty optional equals no
// string.
bool hasIdentifier(const XMLNode &node, const QString &identifier)
{
    return node.kind() == XMLNodeKind::Element
        && static_cast<const XMLElement &>(node).attributeForName(QStringLiteral("id"))
        == identifier;
}

// The attributes of the reader's start tag, at their places among the names
// the element's name has had.
std::vector<XMLAttribute> attributesOf(const QXmlStreamReader &reader, platform::XmlNames::Element &named)
{
    const QXmlStreamAttributes read = reader.attributes();
    std::vector<XMLAttribute> attributes;
    attributes.reserve(size_t(read.size()));
    // attributes.size() is the index of the attribute being added: 0 for the first, 1 for the
    // next.
    for (const QXmlStreamAttribute &attribute : read)
        attributes.push_back(XMLTreeBuilder::attribute(named, attributes.size(), attribute.qualifiedName(),
                                                       attribute.prefix().toString(), attribute.name(),
                                                       attribute.namespaceUri().toString(), attribute.value()));
    return attributes;
}

platform::Error readError(XMLDocumentErrorCode code, const QString &description)
{
    return platform::Error::make(kXMLDocumentErrorDomain, code, description);
}

} // namespace

XMLDocument::XMLDocument() : XMLNode(XMLNodeKind::Document) {}

XMLDocument::~XMLDocument() = default;

platform::Error XMLDocument::readData(const QByteArray &data)
{
    // A second read replaces the first instead of adding to it.
    removeAllChildren();
    XMLTreeBuilder builder = treeBuilder();
    if (XMLPlainReader(data).read(builder))
        return {};
    // Anything the plain reader does not vouch for is read again by Qt's
    // reader, which has the last word and words the error.
    removeAllChildren();
    const platform::Error error = readWithStreamReader(data);
    // A failure can come after many nodes were added, so the partial tree is dropped.
    if (error)
        removeAllChildren();
    return error;
}

// The function given to the builder captures this document, so the builder must not outlive it.
XMLTreeBuilder XMLDocument::treeBuilder()
{
    return XMLTreeBuilder(*this, [this](const QString &qualifiedName, const QString &namespaceURI) {
        return makeElement(qualifiedName, namespaceURI);
    });
}

platform::Error XMLDocument::readWithStreamReader(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(true);
    XMLTreeBuilder builder = treeBuilder();
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // A document type without entity declarations is accepted and leaves no node; one that
            // declares any entity ends the read, whether or not the entity is used.
            if (!reader.entityDeclarations().isEmpty())
                return readError(kXMLDocumentDeclaresEntities, QStringLiteral("The document declares entities."));
            break;
        case QXmlStreamReader::StartElement: {
            // Checked before the element is opened, so exactly kMaximumDepth nested elements pass
            // and one more fails. Walks such as findUsingFunction() recurse once per level, so
            // depth costs stack.
            if (builder.openElements() >= kMaximumDepth)
                return readError(kXMLDocumentNestedTooDeeply,
                                 QStringLiteral("Elements nest more than %1 deep.").arg(kMaximumDepth));
            platform::XmlNames::Element &named = builder.names(reader.qualifiedName());
            builder.startElement(named, reader.namespaceUri(), attributesOf(reader, named));
            break;
        }
        case QXmlStreamReader::EndElement:
            builder.endElement();
            break;
        case QXmlStreamReader::Characters:
            builder.addText(reader.text());
            break;
        case QXmlStreamReader::Comment:
            builder.addLeaf(XMLNodeKind::Comment, reader.text());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // Only the data of the instruction is kept, not its target.
            builder.addLeaf(XMLNodeKind::ProcessingInstruction, reader.processingInstructionData());
            break;
        default:
            break;
        }
    }
    // The reader also reports atEnd() after an error, so the end of the loop alone does not mean
    // success.
    if (reader.hasError())
        return readError(kXMLDocumentNotWellFormed, QStringLiteral("Line %1, column %2: %3").arg(reader.lineNumber()).arg(reader.columnNumber()).arg(reader.errorString()));
    return {};
}

XMLElement *XMLDocument::rootElement() const
{
    // Comments and processing instructions may stand before the root element, so the first child
    // is not necessarily it.
    for (const std::shared_ptr<XMLNode> &child : children())
        if (child->kind() == XMLNodeKind::Element)
            return static_cast<XMLElement *>(child.get());
    return nullptr;
}

// Searches depth first from the root element, itself included; of duplicate identifiers the first
// in document order wins. The cast holds because hasIdentifier() accepts elements only.
XMLElement *XMLDocument::elementWithId(const QString &identifier)
{
    XMLElement *root = rootElement();
    if (!root)
        return nullptr;
    return static_cast<XMLElement *>(root->findUsingFunction(
        [&](const XMLNode &node) { return hasIdentifier(node, identifier); }));
}

std::shared_ptr<XMLElement> XMLDocument::makeElement(const QString &qualifiedName,
                                                     const QString &namespaceURI)
{
    auto element = std::make_shared<XMLElement>();
    element->setName(qualifiedName, namespaceURI);
    return element;
}
