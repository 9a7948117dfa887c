/*
 * Holds an XML element as a tree of text runs and shared child elements in document order, and
 * writes it out or collects its text by walking that tree recursively. Attributes are a small
 * ordered list searched by name.
 */
#include "platform/foundation/XmlElement.h"

#include <QXmlStreamWriter>

namespace platform {

namespace {

void writeElement(QXmlStreamWriter &writer, const XmlElement &element)
{
    writer.writeStartElement(element.name());
    for (const XmlAttributes::Attribute &attribute : element.attributes().items())
        writer.writeAttribute(attribute.name, attribute.value);
    for (const XmlElement::Node &child : element.children()) {
        // Text and elements share one list, so mixed content such as a<b/>c is written back in its
        // order.
        if (const auto *text = std::get_if<QString>(&child))
            writer.writeCharacters(*text);
        else
            writeElement(writer, *std::get<std::shared_ptr<XmlElement>>(child));
    }
    writer.writeEndElement();
}

void appendText(const XmlElement &element, QString &text)
{
    for (const XmlElement::Node &child : element.children()) {
        if (const auto *run = std::get_if<QString>(&child))
            text += *run;
        else
            appendText(*std::get<std::shared_ptr<XmlElement>>(child), text);
    }
}

} // namespace

XmlAttributes::XmlAttributes(std::initializer_list<Attribute> attributes)
{
    for (const Attribute &attribute : attributes)
        set(attribute.name, attribute.value);
}

// An absent attribute gives nullopt, which differs from one present with an empty value.
std::optional<QString> XmlAttributes::value(const QString &name) const
{
    for (const Attribute &attribute : mItems) {
        if (attribute.name == name)
            return attribute.value;
    }
    return std::nullopt;
}

void XmlAttributes::set(const QString &name, const QString &value)
{
    // An existing name keeps its place and gets the new value, so names set here stay unique.
    for (Attribute &attribute : mItems) {
        if (attribute.name == name) {
            attribute.value = value;
            return;
        }
    }
    // Elements carry a handful of attributes: room for them in one allocation.
    if (mItems.isEmpty())
        mItems.reserve(8);
    mItems.append({ name, value });
}

XmlElement::XmlElement(QString name, XmlAttributes attributes)
    : mName(std::move(name)), mAttributes(std::move(attributes))
{
}

void XmlElement::addChild(std::shared_ptr<XmlElement> child)
{
    // A null child is dropped here, because the recursive walks dereference children without a
    // check.
    if (child)
        mChildren.emplace_back(std::move(child));
}

void XmlElement::addText(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!mChildren.empty()) {
        // Text following text joins the last run, so "a" then "b" is a single node "ab"; an
        // element in between starts a new run.
        if (auto *last = std::get_if<QString>(&mChildren.back())) {
            *last += text;
            return;
        }
    }
    mChildren.emplace_back(text);
}

QList<std::shared_ptr<XmlElement>> XmlElement::elements() const
{
    QList<std::shared_ptr<XmlElement>> result;
    for (const Node &child : mChildren) {
        if (const auto *element = std::get_if<std::shared_ptr<XmlElement>>(&child))
            result.append(*element);
    }
    return result;
}

// Includes the text of nested elements: <a>x<b>y</b>z</a> gives "xyz".
QString XmlElement::stringValue() const
{
    QString text;
    appendText(*this, text);
    return text;
}

QByteArray XmlElement::xmlData() const
{
    QByteArray data;
    QXmlStreamWriter writer(&data);
    // Formatting would add white space, which would read back as text of the elements.
    writer.setAutoFormatting(false);
    writer.writeStartDocument();
    writeElement(writer, *this);
    writer.writeEndDocument();
    return data;
}

} // namespace platform
