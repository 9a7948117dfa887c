/*
 * Writes the path and text of an annotation as XML elements and reads them back as a delegate of
 * the parser. startParsing() takes the parser over from a parent delegate; the start of an element
 * then applies attributes, feeds the path reader or opens a text buffer. The end of the property
 * element hands the parser back to the parent. A static-style entry, objectForAnnotationElement(),
 * creates the object by its class name.
 */
#include "shared/annotations/KLDrawableXmlForm.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLIncompatibleAnnotation.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/geometry/BezierPathConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/VersionComparator.h"

KLDrawableXmlForm::~KLDrawableXmlForm() = default;

void KLDrawableXmlForm::writeBezierpathElement(const platform::BezierPath &path, const KLXmlWriter::Element &parent,
                                               const KLXmlWriter &writer) const
{
    writeBezierpathElement(path, parent, writer, kBezierPathElement, kPathElementsElement);
}

void KLDrawableXmlForm::writeBezierpathElement(const platform::BezierPath &path, const KLXmlWriter::Element &parent,
                                               const KLXmlWriter &writer, const QString &elementKey,
                                               const QString &pathElementKey) const
{
    const KLXmlWriter::Element pathElement = writer.createElement(elementKey);
    writer.setParentElement(pathElement, parent);
    // An empty path still leaves its bare element, without a count or records.
    if (path.isEmpty())
        return;
    writer.setStringAttribute(geometry::kElementCount, QString::number(path.elementCount()), pathElement);
    for (const geometry::StoredPathElement &record : geometry::storedPathElements(path)) {
        const KLXmlWriter::Element recordElement = writer.createElement(pathElementKey);
        writer.setParentElement(recordElement, pathElement);
        // The element type first, then the points in their order.
        writer.setStringAttribute(geometry::kElementType, record.type, recordElement);
        // The position of a point decides its attribute name, so a record may not hold more points
        // than there are keys.
        for (qsizetype index = 0; index < record.points.size(); ++index)
            writer.setStringAttribute(geometry::kPointKeys[index], record.points.at(index), recordElement);
    }
}

void KLDrawableXmlForm::writeTextData(const QString &text, const KLXmlWriter::Element &parent,
                                      const KLXmlWriter &writer) const
{
    writer.setParentElement(writer.createElementWithValue(text, kTextElement), parent);
}

void KLDrawableXmlForm::startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent)
{
    // The parent is kept as a plain pointer and must stay alive until the property element ends.
    mParserDelegaate = parent;
    parser.setDelegate(this);
}

void KLDrawableXmlForm::parserDidStartElement(platform::XmlParser &, const QString &elementName,
                                              const platform::XmlAttributes &attributes)
{
    if (elementName == kAnnotationPropertyElement) {
        setAttributes(attributes);
    } else if (elementName == kBezierPathElement) {
        // Starts the reader with the announced element count; this has to happen before the path
        // elements inside are read.
        mPathReader.start(KLPropertyValues::text(attributes, geometry::kElementCount));
    } else if (elementName == kPathElementsElement) {
        // An empty path is written without elements and so delivers nothing;
        // a path of which nothing could be read delivers nothing either.
        std::optional<platform::BezierPath> path = mPathReader.addElement(attributes);
        if (!path || path->isEmpty())
            return;
        // Paths from documents older than kDocumentVersion go through updatePath() first, so
        // setPath() receives the converted one.
        if (platform::isOlderVersion(mXMLVersionNumber, kDocumentVersion))
            path = updatePath(*path);
        setPath(*path);
        updateDirtyRect();
    } else if (elementName == kTextElement) {
        // A set but empty buffer marks an open text element. Characters that arrive while it is
        // unset are dropped.
        mParsedTextCache = QString();
    }
}

void KLDrawableXmlForm::parserDidEndElement(platform::XmlParser &parser, const QString &elementName)
{
    if (elementName == kAnnotationPropertyElement) {
        // From here on the parent receives the parser's events again; the pointer is cleared as it
        // is no longer needed.
        parser.setDelegate(mParserDelegaate);
        mParserDelegaate = nullptr;
    } else if (elementName == kTextElement && mParsedTextCache) {
        // The buffer is closed before the text is handed on. An element without characters
        // delivers an empty string.
        const QString text = *mParsedTextCache;
        mParsedTextCache.reset();
        setTextData(text);
    }
}

void KLDrawableXmlForm::parserFoundCharacters(platform::XmlParser &, const QString &characters)
{
    // A parser may deliver one text in several pieces, so they are appended.
    if (mParsedTextCache)
        *mParsedTextCache += characters;
}

std::shared_ptr<KLDrawableObject> KLDrawableXmlForm::objectForAnnotationElement(const platform::XmlAttributes &attributes)
{
    const QString className = KLPropertyValues::text(attributes, kClassNameAttribute);
    platform::Result<std::unique_ptr<KLDrawableObject>> made
        = platform::ClassRegistry<KLDrawableObject>::shared().create(className);
    // An unregistered class name does not fail the reading: a KLIncompatibleAnnotation made from
    // the attributes takes the object's place.
    if (!made)
        return KLIncompatibleAnnotation::forElement(attributes);
    std::shared_ptr<KLDrawableObject> object = std::move(made).value();
    // Without layers, values read later cause no repaint requests until setLayer() supplies some.
    object->initWithLayer(nullptr, nullptr);
    object->setToolId(KLPropertyValues::text(attributes, kToolIdAttribute));
    return object;
}
