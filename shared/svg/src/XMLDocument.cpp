#include "shared/svg/XMLDocument.h"

#include "platform/foundation/XmlNames.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

bool hasIdentifier(const XMLNode &node, const QString &identifier)
{
    return node.kind() == XMLNodeKind::Element
        && static_cast<const XMLElement &>(node).attributeForName(QStringLiteral("id"))
        == identifier;
}

// An attribute without a prefix is named by its local name alone.
std::vector<XMLAttribute> attributesOf(const QXmlStreamReader &reader, platform::XmlNames::Element &named)
{
    const QXmlStreamAttributes read = reader.attributes();
    std::vector<XMLAttribute> attributes;
    attributes.reserve(size_t(read.size()));
    for (const QXmlStreamAttribute &attribute : read) {
        const size_t index = attributes.size();
        const QString &qualifiedName = platform::XmlNames::shared(named.attributeNames, index, attribute.qualifiedName());
        const bool prefixed = !attribute.prefix().isEmpty();
        attributes.push_back({ qualifiedName, attribute.prefix().toString(),
                               prefixed ? attribute.name().toString() : qualifiedName,
                               attribute.namespaceUri().toString(),
                               platform::XmlNames::shared(named.attributeValues, index, attribute.value()) });
    }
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
    removeAllChildren();

    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(true);
    std::vector<XMLNode *> open { this };
    platform::XmlNames names;
    QString namespaceURI;
    QString lastText;
    const auto addLeaf = [&](XMLNodeKind kind, const QString &text) {
        open.back()->addChild(std::make_shared<XMLNode>(kind, text));
    };

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty()) {
                removeAllChildren();
                return readError(kXMLDocumentDeclaresEntities,
                                 QStringLiteral("The document declares entities."));
            }
            break;
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) > kMaximumDepth) {
                removeAllChildren();
                return readError(kXMLDocumentNestedTooDeeply,
                                 QStringLiteral("Elements nest more than %1 deep.")
                                     .arg(kMaximumDepth));
            }
            // Elements of a document mostly share one namespace, and their
            // names, attribute names and many values repeat: such texts are
            // shared rather than copied again.
            if (reader.namespaceUri() != namespaceURI)
                namespaceURI = reader.namespaceUri().toString();
            platform::XmlNames::Element &named = names.element(reader.qualifiedName());
            std::shared_ptr<XMLElement> element = makeElement(named.name, namespaceURI);
            element->setAttributes(attributesOf(reader, named));
            XMLElement *raw = element.get();
            open.back()->addChild(std::move(element));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // The same text again (most often the white space between
            // elements) is shared.
            if (lastText.isNull() || reader.text() != lastText)
                lastText = reader.text().toString();
            addLeaf(XMLNodeKind::Text, lastText);
            break;
        case QXmlStreamReader::Comment:
            addLeaf(XMLNodeKind::Comment, reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            addLeaf(XMLNodeKind::ProcessingInstruction,
                    reader.processingInstructionData().toString());
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        removeAllChildren();
        return readError(kXMLDocumentNotWellFormed,
                         QStringLiteral("Line %1, column %2: %3")
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber())
                             .arg(reader.errorString()));
    }
    return {};
}

XMLElement *XMLDocument::rootElement() const
{
    for (const std::shared_ptr<XMLNode> &child : children())
        if (child->kind() == XMLNodeKind::Element)
            return static_cast<XMLElement *>(child.get());
    return nullptr;
}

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
