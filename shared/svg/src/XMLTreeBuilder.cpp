/*
 * Keeps a stack of the open nodes, with the top node at the bottom, and hangs each new element,
 * text or leaf on the node at its end. startElement() and endElement() must come in pairs, while
 * attributes are made beforehand with the static attribute().
 */
#include "XMLTreeBuilder.h"

XMLTreeBuilder::XMLTreeBuilder(XMLNode &top, ElementMaker makeElement)
    : mMakeElement(std::move(makeElement)), mOpen { &top }
{
}

XMLAttribute XMLTreeBuilder::attribute(platform::XmlNames::Element &named, size_t index,
                                       QStringView qualifiedName, const QString &prefix, QStringView localName,
                                       const QString &namespaceURI, QStringView value)
{
    const QString &name = platform::XmlNames::shared(named.attributeNames, index, qualifiedName);
    const bool prefixed = !prefix.isEmpty();
    // An unprefixed attribute uses the shared name as its local name too, so no second string is
    // made.
    return { name, prefix, prefixed ? localName.toString() : name, namespaceURI,
             platform::XmlNames::shared(named.attributeValues, index, value) };
}

void XMLTreeBuilder::startElement(const platform::XmlNames::Element &named, QStringView namespaceURI,
                                  std::vector<XMLAttribute> attributes)
{
    // Elements of a document mostly share one namespace.
    if (namespaceURI != mNamespaceURI)
        mNamespaceURI = namespaceURI.toString();
    std::shared_ptr<XMLElement> element = mMakeElement(named.name, mNamespaceURI);
    element->setAttributes(std::move(attributes));
    // Taken before the pointer is moved into the parent, which holds the element from then on. The
    // stack itself owns nothing.
    XMLElement *raw = element.get();
    mOpen.back()->addChild(std::move(element));
    mOpen.push_back(raw);
}

void XMLTreeBuilder::endElement()
{
    mOpen.pop_back();
}

void XMLTreeBuilder::addText(QStringView text)
{
    // The same text again (most often the white space between elements)
    // is shared.
    if (mLastText.isNull() || text != mLastText)
        mLastText = text.toString();
    mOpen.back()->addChild(std::make_shared<XMLNode>(XMLNodeKind::Text, mLastText));
}

void XMLTreeBuilder::addLeaf(XMLNodeKind kind, QStringView text)
{
    mOpen.back()->addChild(std::make_shared<XMLNode>(kind, text.toString()));
}
