/*
 * Draws an arrow whose shaft is a separate line object, either a straight line or a cornered one,
 * chosen by the arrow type. When the type changes, updateBodyForType() keeps the current shaft if
 * its class still fits and otherwise builds a new one and moves the path, shadow and view state
 * across. Cursor lookup and saving go through the shaft, and both cope with an arrow that has none
 * yet. Reading XML first settles the arrow type and stroke style, with a separate mapping for the
 * first document version.
 */
#include "shared/annotations/KLStraightArrow.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLStraightLine.h"
#include "shared/geometry/BezierPathLength.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLStraightArrow, "KLStraightArrow");

namespace geom = platform::geom;

namespace {

// A range check with both ends included, so it relies on the shaft constants being consecutive.
bool isShaftType(qint64 arrowType)
{
    return arrowType >= KLStraightArrow::kStraightShaft && arrowType <= KLStraightArrow::kSharpCorneredShaft;
}

qint64 lineTypeOfShaft(qint32 arrowType)
{
    switch (arrowType) {
    case KLStraightArrow::kRoundCorneredShaft:
        return KLLineObject::kRoundCorneredLine;
    case KLStraightArrow::kSharpCorneredShaft:
        return KLLineObject::kSharpCorneredLine;
    // Any other value falls back to a straight line.
    default:
        return KLLineObject::kStraightLine;
    }
}

// Looks at the object's class, not its line type, because round and sharp corners share one class
// and only the class decides whether a shaft can be reused.
bool isStraightShaft(const KLLineObject &body)
{
    return dynamic_cast<const KLStraightLine *>(&body) != nullptr;
}

} // namespace

QString KLStraightArrow::className() const
{
    return QStringLiteral("KLStraightArrow");
}

void KLStraightArrow::initStraightArrowWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                                 std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initWithLayer(std::move(layer), std::move(selectionLayer));
}

// --- The shaft -----------------------------------------------------------------------------

std::shared_ptr<KLLineObject> KLStraightArrow::makeShaft(qint32 arrowType, std::shared_ptr<KLDrawingViewLayer> layer,
                                                         std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    std::shared_ptr<KLLineObject> shaft;
    if (arrowType == kStraightShaft) {
        auto line = std::make_shared<KLStraightLine>();
        line->initLineInLayer(std::move(layer), std::move(selectionLayer));
        shaft = line;
    } else {
        auto line = std::make_shared<KLCorneredLine>();
        if (arrowType == kRoundCorneredShaft)
            line->initRoundCorneredLineInLayer(std::move(layer), std::move(selectionLayer));
        else
            line->initSharpCorneredLineInLayer(std::move(layer), std::move(selectionLayer));
        shaft = line;
    }
    // Set for both classes after initialisation, so the shaft's line type matches the arrow type
    // whatever the init call chose.
    shaft->setLineType(lineTypeOfShaft(arrowType));
    return shaft;
}

// Location, size and angle are not copied one by one; the transformed path already carries their
// effect. The shadow, zoom, lock and selection state are copied explicitly, so a new piece of
// state that must survive a shaft change has to be added here.
void KLStraightArrow::takeOver(const KLLineObject &from, KLLineObject &to)
{
    const platform::BezierPath path = from.transformedPath();
    // A straight shaft keeps only the two ends: a path through (0, 0), (10, 0) and (10, 10)
    // becomes a line from (0, 0) to (10, 10). The corners are dropped, and switching back does not
    // bring them back.
    if (isStraightShaft(to)) {
        platform::BezierPath ends;
        ends.moveTo(geometry::firstPoint(path));
        ends.lineTo(geometry::lastPoint(path));
        to.setPath(ends);
    } else {
        to.setAsCanonicalPath(path);
    }
    QVariantMap shadow;
    from.fillShadowProperties(shadow);
    to.setShadowProperties(shadow);
    to.setShadowCheck(from.shadowCheck());
    to.setZoomFactor(from.zoomFactor());
    to.setLockState(from.isLocked());
    to.setSelectionState(from.selectionState());
}

void KLStraightArrow::updateBodyForType(qint32 arrowType)
{
    KLLineObject *body = arrowBody();
    // A type that names no shaft leaves an existing shaft untouched and only makes sure that there
    // is one.
    if (!isShaftType(arrowType)) {
        if (!body)
            setBody(makeShaft(kStraightShaft, layer(), selectionLayer()));
        return;
    }
    // Both sides straight or both cornered means the class fits. Going from round to sharp corners
    // therefore changes just the line type and keeps the same object with its path.
    if (body && isStraightShaft(*body) == (arrowType == kStraightShaft)) {
        body->setLineType(lineTypeOfShaft(arrowType));
        return;
    }
    std::shared_ptr<KLLineObject> shaft = makeShaft(arrowType, layer(), selectionLayer());
    // The old shaft must be read before setBody() replaces it, since body is a plain pointer that
    // does not keep it alive.
    if (body)
        takeOver(*body, *shaft);
    setBody(std::move(shaft));
}

QCursor KLStraightArrow::cursorAtPoint(const QPointF &point) const
{
    const KLLineObject *body = arrowBody();
    if (!body)
        return QCursor();
    if (arrowType() == kStraightShaft) {
        const qint64 knob = body->knobAtPoint(point);
        // The open hand means the whole arrow can be dragged. A knob lies on the path as well, so
        // its rect is ruled out first to let the knob's own cursor win.
        if (!geom::containsPoint(body->knobRect(knob), point) && pointHitsPath(point))
            return QCursor(Qt::OpenHandCursor);
        return body->cursorForKnob(knob);
    }
    // A cornered shaft is asked for the part under the point, and 0 stands for no particular part.
    const qint64 vertex = body->hitSelectedPart(point);
    if (vertex == 0 && pointHitsPath(point))
        return QCursor(Qt::OpenHandCursor);
    return body->cursorForKnob(vertex);
}

// --- XML ---------------------------------------------------------------------------------------

void KLStraightArrow::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    // Without a shaft there is no path to save, so not even the property element is created.
    const KLLineObject *body = arrowBody();
    if (!body)
        return;
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    // The shaft's own path is written untransformed, next to the arrow's location, size and angle.
    writeBezierpathElement(body->bezierPath(), property, writer);
    writer.setStringAttribute(kShapeLocationAttribute, geom::stringFromPoint(location()), property);
    writer.setStringAttribute(kShapeSizeAttribute, geom::stringFromSize(size()), property);
    writer.setStringAttribute(kShapeRotationAngleAttribute, platform::stringFromFloat(float(angle())), property);
    writeArrowAttributes(writer, property);
    body->writeShadowProperty(property, writer);
}

// Sorts values by range: a shaft value under the arrow key is taken as the stroke style, and a
// shaft value under the arrow style key as the arrow type. If neither is in the range, the arrow
// key and stroke style key are used as they are. The arrow type comes first in the result.
std::pair<qint32, qint64> KLStraightArrow::typeAndStyleOfFirstVersion(qint64 arrowKey, qint64 arrowStyleKey,
                                                                      qint64 strokeStyleKey)
{
    const qint64 strokeStyle = isShaftType(arrowKey) ? arrowKey : strokeStyleKey;
    const qint64 arrowType = isShaftType(arrowStyleKey) ? arrowStyleKey : arrowKey;
    return { qint32(arrowType), strokeStyle };
}

void KLStraightArrow::setAttributes(const platform::XmlAttributes &attributes)
{
    const auto integer = [&](const QString &name) {
        return platform::integerValue(KLPropertyValues::text(attributes, name));
    };
    qint64 arrowType = integer(kArrowKey);
    qint64 strokeStyle = integer(kStrokeStyleKey);
    // The mapping runs before any property is set, so the rest of the loading sees the corrected
    // pair.
    if (xmlVersionNumber() == kFirstDocumentVersion)
        std::tie(arrowType, strokeStyle) = typeAndStyleOfFirstVersion(arrowType, integer(kArrowStyleKey), strokeStyle);
    setPropertiesFromAttributes(attributes, arrowType, strokeStyle);
    KLLineBodyArrow::setAttributes(attributes);
}
