#pragma once

#include "shared/svg/XMLElement.h"

#include "platform/foundation/XmlNames.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

// Builds a document's tree from what a reader reports, in document order:
// elements made by the document's own factory, texts, comments and
// processing instructions. Element names, attribute names and many values
// repeat through a document: such texts are shared rather than copied again.
class XMLTreeBuilder
{
public:
    using ElementMaker = std::function<std::shared_ptr<XMLElement>(const QString &qualifiedName,
                                                                   const QString &namespaceURI)>;

    XMLTreeBuilder(XMLNode &top, ElementMaker makeElement);

    // The elements open, not counting the top node.
    int openElements() const { return int(mOpen.size()) - 1; }

    // The names seen with elements of this qualified name, for attribute().
    platform::XmlNames::Element &names(QStringView qualifiedName) { return mNames.element(qualifiedName); }
    // The attribute at position index of an element of these names. A
    // prefixed name has its local name apart; an unprefixed one has no
    // prefix and no namespace.
    static XMLAttribute attribute(platform::XmlNames::Element &named, size_t index, QStringView qualifiedName,
                                  const QString &prefix, QStringView localName, const QString &namespaceURI,
                                  QStringView value);

    void startElement(const platform::XmlNames::Element &named, QStringView namespaceURI,
                      std::vector<XMLAttribute> attributes);
    void endElement();
    void addText(QStringView text);
    void addLeaf(XMLNodeKind kind, QStringView text);

private:
    ElementMaker mMakeElement;
    std::vector<XMLNode *> mOpen;
    platform::XmlNames mNames;
    QString mNamespaceURI;
    QString mLastText;
};
