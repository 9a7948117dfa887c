// The XML of KLDrawableObject: the common attributes, path and text
// elements, and the hand-over of the parser between delegates.
#include "shared/annotations/KLDrawableObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/geometry/BezierPathConvertor.h"

#include "platform/foundation/StringValues.h"
#include "platform/foundation/VersionComparator.h"
#include "platform/graphics/Geometry.h"

namespace geom = platform::geom;

void KLDrawableObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    writer.setStringAttribute(kShapeLocationAttribute, geom::stringFromPoint(location()), element);
    writer.setStringAttribute(kShapeSizeAttribute, geom::stringFromSize(size()), element);
    writer.setStringAttribute(kShapeRotationAngleAttribute, platform::stringFromFloat(float(angle())), element);
    writer.setStringAttribute(kLockStateAttribute, isLocked() ? QStringLiteral("1") : QStringLiteral("0"), element);
}

void KLDrawableObject::writeAnnotationElement(const KLXmlWriter &writer, const KLXmlWriter::Element &parent) const
{
    const KLXmlWriter::Element element = writer.createElement(kAnnotationElement);
    writer.setStringAttribute(kClassNameAttribute, className(), element);
    writer.setStringAttribute(kToolIdAttribute, toolId(), element);
    writer.setParentElement(element, parent);
    serializeWithObject(writer, element);
}

void KLDrawableObject::writeBezierpathElement(const platform::BezierPath &path, const KLXmlWriter::Element &parent,
                                              const KLXmlWriter &writer) const
{
    writeBezierpathElement(path, parent, writer, kBezierPathElement, kPathElementsElement);
}

void KLDrawableObject::writeBezierpathElement(const platform::BezierPath &path, const KLXmlWriter::Element &parent,
                                              const KLXmlWriter &writer, const QString &elementKey,
                                              const QString &pathElementKey) const
{
    const KLXmlWriter::Element pathElement = writer.createElement(elementKey);
    writer.setParentElement(pathElement, parent);
    if (path.isEmpty())
        return;
    writer.setStringAttribute(geometry::kElementCount, QString::number(path.elementCount()), pathElement);
    for (const geometry::StoredPathElement &record : geometry::storedPathElements(path)) {
        const KLXmlWriter::Element recordElement = writer.createElement(pathElementKey);
        writer.setParentElement(recordElement, pathElement);
        // The element type first, then the points in their order.
        writer.setStringAttribute(geometry::kElementType, record.type, recordElement);
        for (qsizetype index = 0; index < record.points.size(); ++index)
            writer.setStringAttribute(geometry::kPointKeys[index], record.points.at(index), recordElement);
    }
}

void KLDrawableObject::writeTextData(const QString &text, const KLXmlWriter::Element &parent,
                                     const KLXmlWriter &writer) const
{
    writer.setParentElement(writer.createElementWithValue(text, kTextElement), parent);
}

void KLDrawableObject::startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent)
{
    mParserDelegaate = parent;
    parser.setDelegate(this);
}

void KLDrawableObject::parserDidStartElement(platform::XmlParser &, const QString &elementName,
                                             const platform::XmlAttributes &attributes)
{
    if (elementName == kAnnotationPropertyElement) {
        setAttributes(attributes);
    } else if (elementName == kBezierPathElement) {
        mPathReader.start(KLPropertyValues::text(attributes, geometry::kElementCount));
    } else if (elementName == kPathElementsElement) {
        // An empty path is written without elements and so delivers nothing;
        // a path of which nothing could be read delivers nothing either.
        std::optional<platform::BezierPath> path = mPathReader.addElement(attributes);
        if (!path || path->isEmpty())
            return;
        if (platform::isOlderVersion(mXMLVersionNumber, kDocumentVersion))
            path = updatePath(*path);
        setPath(*path);
        updateDirtyRect();
    } else if (elementName == kTextElement) {
        mParsedTextCache = QString();
    }
}

void KLDrawableObject::parserDidEndElement(platform::XmlParser &parser, const QString &elementName)
{
    if (elementName == kAnnotationPropertyElement) {
        parser.setDelegate(mParserDelegaate);
        mParserDelegaate = nullptr;
    } else if (elementName == kTextElement && mParsedTextCache) {
        const QString text = *mParsedTextCache;
        mParsedTextCache.reset();
        setTextData(text);
    }
}

void KLDrawableObject::parserFoundCharacters(platform::XmlParser &, const QString &characters)
{
    if (mParsedTextCache)
        *mParsedTextCache += characters;
}

void KLDrawableObject::setAttributes(const platform::XmlAttributes &attributes)
{
    setLockState(platform::boolValue(KLPropertyValues::text(attributes, kLockStateAttribute)));
    rotateByAngle(platform::floatValue(KLPropertyValues::text(attributes, kShapeRotationAngleAttribute)));
    moveToLocation(geom::pointFromString(KLPropertyValues::text(attributes, kShapeLocationAttribute)));
    setSize(geom::sizeFromString(KLPropertyValues::text(attributes, kShapeSizeAttribute)));
}
