#pragma once

#include "shared/svg/XMLNode.h"

#include <QString>

#include <optional>
#include <vector>

// One attribute as written: its qualified name ("xlink:href"), split into
// prefix and local name, the namespace the prefix stands for, and its text.
struct XMLAttribute
{
    QString qualifiedName;
    QString prefix;
    QString localName;
    QString namespaceURI;
    QString value;
};

// An element of the XML tree: a name, the namespace it is in, and its
// attributes in the order they were written.
class XMLElement : public XMLNode
{
public:
    XMLElement();

    // The qualified name as written ("rect", "svg:rect").
    const QString &name() const { return mName; }
    const QString &URI() const { return mURI; }
    void setName(const QString &name, const QString &URI);

    const std::vector<XMLAttribute> &attributes() const { return mAttributes; }
    // The text of the attribute with this qualified name, if there is one.
    std::optional<QString> attributeForName(const QString &qualifiedName) const;
    // The text of the attribute with this local name in this namespace.
    std::optional<QString> attributeForLocalName(const QString &localName,
                                                 const QString &namespaceURI) const;
    // Replaces the text of the attribute with this qualified name, or adds
    // the attribute (in no namespace) at the end.
    void setAttribute(const QString &qualifiedName, const QString &value);
    void addAttribute(XMLAttribute attribute);
    // Replaces every attribute.
    void setAttributes(std::vector<XMLAttribute> attributes) { mAttributes = std::move(attributes); }

private:
    QString mName;
    QString mURI;
    std::vector<XMLAttribute> mAttributes;
};
