// The XML of KLDrawableObject: its "Annotation" element and the common
// attributes.
#include "shared/annotations/KLDrawableObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"

namespace geom = platform::geom;

// Attribute names and text formats have to stay in step with setAttributes(), which reads the same
// four values back. The angle is written in single precision.
void KLDrawableObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    writer.setStringAttribute(kShapeLocationAttribute, geom::stringFromPoint(location()), element);
    writer.setStringAttribute(kShapeSizeAttribute, geom::stringFromSize(size()), element);
    writer.setStringAttribute(kShapeRotationAngleAttribute, platform::stringFromFloat(float(angle())), element);
    writer.setStringAttribute(kLockStateAttribute, isLocked() ? QStringLiteral("1") : QStringLiteral("0"), element);
}

// The class name is what objectForAnnotationElement() later uses to create the object, so a
// changed className() makes stored annotations unreadable under the old name.
void KLDrawableObject::writeAnnotationElement(const KLXmlWriter &writer, const KLXmlWriter::Element &parent) const
{
    const KLXmlWriter::Element element = writer.createElement(kAnnotationElement);
    writer.setStringAttribute(kClassNameAttribute, className(), element);
    writer.setStringAttribute(kToolIdAttribute, toolId(), element);
    writer.setParentElement(element, parent);
    serializeWithObject(writer, element);
}

// Goes through the setters, so the values also invalidate and register undo if layers or a manager
// are set. Setting the lock first does not hold back the rest, because the geometry setters do not
// check it.
void KLDrawableObject::setAttributes(const platform::XmlAttributes &attributes)
{
    setLockState(platform::boolValue(KLPropertyValues::text(attributes, kLockStateAttribute)));
    rotateByAngle(platform::floatValue(KLPropertyValues::text(attributes, kShapeRotationAngleAttribute)));
    moveToLocation(geom::pointFromString(KLPropertyValues::text(attributes, kShapeLocationAttribute)));
    setSize(geom::sizeFromString(KLPropertyValues::text(attributes, kShapeSizeAttribute)));
}
