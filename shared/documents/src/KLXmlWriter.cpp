/*
 * Builds XML element trees and turns them into bytes or a file. Numbers get their text from
 * numberString(), whichever setter writes them. A null target element is ignored, and a null root
 * gives false or empty bytes.
 */
#include "shared/documents/KLXmlWriter.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/StringValues.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcXmlWriter, "pixmosa.shared.documents.xml")

bool isNumber(const QVariant &value)
{
    // A type missing here is written by QVariant::toString(), which would turn a boolean into
    // "true" instead of "1".
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

KLXmlWriter::Element KLXmlWriter::createElement(const QString &name) const
{
    return std::make_shared<platform::XmlElement>(name);
}

KLXmlWriter::Element KLXmlWriter::createElementWithValue(const QString &value, const QString &name) const
{
    Element element = createElement(name);
    element->addText(value);
    return element;
}

void KLXmlWriter::setParentElement(const Element &child, const Element &parent) const
{
    if (parent)
        parent->addChild(child);
}

void KLXmlWriter::setStringAttribute(const QString &name, const QString &value, const Element &element) const
{
    if (element)
        element->setAttribute(name, value);
}

void KLXmlWriter::setObjectAttribute(const QString &name, const QVariant &value, const Element &element) const
{
    setStringAttribute(name, isNumber(value) ? numberString(value) : value.toString(), element);
}

// Does not test the type: a string falls to the last branch of numberString() and is read as a
// double, so "2.5" stays 2.5 and "abc" counts as 0.
void KLXmlWriter::setNumberAttribute(const QString &name, const QVariant &number, const Element &element) const
{
    setStringAttribute(name, numberString(number), element);
}

void KLXmlWriter::setAttributeDictionary(const QVariantMap &attributes, const Element &element) const
{
    if (!element)
        return;
    // Filled separately and then set as a whole, so attributes the dictionary lacks disappear. The
    // entries b = 2.5 and a = true become a="1" b="2.5".
    platform::XmlAttributes replaced;
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it)
        replaced.set(it.key(), isNumber(it.value()) ? numberString(it.value()) : it.value().toString());
    element->setAttributes(std::move(replaced));
}

bool KLXmlWriter::writeToFile(const Element &root, const QString &filePath) const
{
    if (!root)
        return false;
    // The error converts to true when the write failed; its text goes to the log, as the caller
    // gets only false.
    if (const platform::Error error = platform::FileUtilities::writeFileAtomically(filePath, root->xmlData())) {
        qCWarning(lcXmlWriter) << error.localizedDescription();
        return false;
    }
    return true;
}

QByteArray KLXmlWriter::xmlDataWithRootElement(const Element &root) const
{
    return root ? root->xmlData() : QByteArray();
}

QString KLXmlWriter::numberString(const QVariant &number)
{
    switch (number.typeId()) {
    case QMetaType::Bool:
        return number.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(number.toLongLong());
    // Unsigned values have their own conversion, so one above 2^63 - 1 does not turn negative.
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(number.toULongLong());
    // Formatted as a float, because 0.1f widened to double would need 0.10000000149011612 to read
    // back exactly.
    case QMetaType::Float:
        return platform::stringFromFloat(number.toFloat());
    default:
        return platform::shortestDecimalString(number.toDouble());
    }
}
