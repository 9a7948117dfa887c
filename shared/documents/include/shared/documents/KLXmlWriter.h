#pragma once

#include "platform/foundation/XmlElement.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// The helper through which the document, annotation and project writers build
// their XML elements and write the finished file. It keeps no state: every
// operation works on the elements it is given or answers. Elements are
// platform::XmlElement trees; the caller owns the root.
class KLXmlWriter
{
public:
    using Element = std::shared_ptr<platform::XmlElement>;

    Element createElement(const QString &name) const;
    // An element named `name` whose text content is `value` (value first).
    Element createElementWithValue(const QString &value, const QString &name) const;
    // Appends `child` as the last child of `parent` (child first).
    void setParentElement(const Element &child, const Element &parent) const;

    void setStringAttribute(const QString &name, const QString &value, const Element &element) const;
    // The value's text: numbers as numberString() writes them, anything else
    // as QVariant::toString().
    void setObjectAttribute(const QString &name, const QVariant &value, const Element &element) const;
    // The number's decimal text (numberString()).
    void setNumberAttribute(const QString &name, const QVariant &number, const Element &element) const;
    // Replaces every attribute of the element by the dictionary's entries
    // (their text, in key order).
    void setAttributeDictionary(const QVariantMap &attributes, const Element &element) const;

    // Writes the document around `root` to the path atomically: a failed
    // write (missing folder, no permission, full disk) leaves any previous
    // file as it was and answers false.
    bool writeToFile(const Element &root, const QString &filePath) const;
    QByteArray xmlDataWithRootElement(const Element &root) const;

    // The decimal text of a number: booleans as "1" or "0", integers in
    // decimal, floats with at most 7 significant digits, doubles with the
    // fewest digits that read back exactly ("2.5").
    static QString numberString(const QVariant &number);
};
