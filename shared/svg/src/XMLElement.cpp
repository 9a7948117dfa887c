/*
 * Keeps an element's name and its attributes in a list searched from the front, so the first match
 * wins and order is preserved.
 */
#include "shared/svg/XMLElement.h"

#include <algorithm>

XMLElement::XMLElement() : XMLNode(XMLNodeKind::Element) {}

void XMLElement::setName(const QString &name, const QString &URI)
{
    mName = name;
    mURI = URI;
}

// An attribute with an empty value answers an empty string, a missing one nullopt.
std::optional<QString> XMLElement::attributeForName(const QString &qualifiedName) const
{
    for (const XMLAttribute &attribute : mAttributes)
        if (attribute.qualifiedName == qualifiedName)
            return attribute.value;
    return std::nullopt;
}

std::optional<QString> XMLElement::attributeForLocalName(const QString &localName,
                                                         const QString &namespaceURI) const
{
    for (const XMLAttribute &attribute : mAttributes)
        if (attribute.localName == localName && attribute.namespaceURI == namespaceURI)
            return attribute.value;
    return std::nullopt;
}

void XMLElement::setAttribute(const QString &qualifiedName, const QString &value)
{
    const auto found = std::find_if(mAttributes.begin(), mAttributes.end(), [&](const auto &a) {
        return a.qualifiedName == qualifiedName;
    });
    if (found != mAttributes.end()) {
        found->value = value;
        return;
    }
    // "xlink:href" splits into prefix "xlink" and local name "href"; without a colon the whole
    // name is local. The namespace stays empty, so attributeForLocalName() finds the new attribute
    // only under an empty URI.
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    addAttribute({ qualifiedName, colon < 0 ? QString() : qualifiedName.left(colon),
                   qualifiedName.mid(colon + 1), QString(), value });
}

// Appends without looking for the same name; setAttribute() does that first.
void XMLElement::addAttribute(XMLAttribute attribute)
{
    mAttributes.push_back(std::move(attribute));
}
