#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

class XmlParser;

// The attributes of an element in the order they were written, each name once.
class XmlAttributes
{
public:
    struct Attribute
    {
        QString name;
        QString value;

        bool operator==(const Attribute &other) const = default;
    };

    XmlAttributes() = default;
    XmlAttributes(std::initializer_list<Attribute> attributes);

    // The text of the attribute of that name; nothing when there is none.
    std::optional<QString> value(const QString &name) const;
    bool contains(const QString &name) const { return value(name).has_value(); }
    // Replaces the text of the attribute of that name where it stands, or
    // appends the attribute.
    void set(const QString &name, const QString &value);

    const QList<Attribute> &items() const { return mItems; }
    bool isEmpty() const { return mItems.isEmpty(); }
    qsizetype size() const { return mItems.size(); }

    bool operator==(const XmlAttributes &other) const = default;

private:
    friend class XmlParser;
    // Attributes whose names are known to differ (a parsed element's).
    explicit XmlAttributes(QList<Attribute> items) : mItems(std::move(items)) {}

    QList<Attribute> mItems;
};

// An element of an XML tree: a name, attributes, and children that are
// elements or runs of text, in document order. Trees are built by writers and
// by XmlElementRecorder, and serialised with xmlData().
class XmlElement
{
public:
    using Node = std::variant<std::shared_ptr<XmlElement>, QString>;

    explicit XmlElement(QString name, XmlAttributes attributes = {});

    const QString &name() const { return mName; }

    const XmlAttributes &attributes() const { return mAttributes; }
    void setAttributes(XmlAttributes attributes) { mAttributes = std::move(attributes); }
    std::optional<QString> attribute(const QString &name) const { return mAttributes.value(name); }
    void setAttribute(const QString &name, const QString &value) { mAttributes.set(name, value); }

    const std::vector<Node> &children() const { return mChildren; }
    // Appends an element as the last child.
    void addChild(std::shared_ptr<XmlElement> child);
    // Appends text after the last child; text next to text joins it.
    void addText(const QString &text);
    // The element children, in order.
    QList<std::shared_ptr<XmlElement>> elements() const;
    // The text of every text child, and of the children's children, in order.
    QString stringValue() const;

    // The element as a document: the XML declaration, then the element and
    // everything below it, without indentation or line breaks added.
    QByteArray xmlData() const;

private:
    QString mName;
    XmlAttributes mAttributes;
    std::vector<Node> mChildren;
};

} // namespace platform
