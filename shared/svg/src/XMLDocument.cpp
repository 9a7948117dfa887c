#include "shared/svg/XMLDocument.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

bool hasIdentifier(const XMLNode &node, const QString &identifier)
{
    return node.kind() == XMLNodeKind::Element
        && static_cast<const XMLElement &>(node).attributeForName(QStringLiteral("id"))
        == identifier;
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
    QString namespaceURI;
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
            // Elements of a document mostly share one namespace, and an
            // attribute without a prefix is named by its local name: such
            // texts are shared rather than copied again.
            if (reader.namespaceUri() != namespaceURI)
                namespaceURI = reader.namespaceUri().toString();
            std::shared_ptr<XMLElement> element = makeElement(reader.qualifiedName().toString(), namespaceURI);
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QString name = attribute.name().toString();
                element->addAttribute({ attribute.prefix().isEmpty() ? name : attribute.qualifiedName().toString(),
                                        attribute.prefix().toString(), name,
                                        attribute.namespaceUri().toString(), attribute.value().toString() });
            }
            XMLElement *raw = element.get();
            open.back()->addChild(std::move(element));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            addLeaf(XMLNodeKind::Text, reader.text().toString());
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
