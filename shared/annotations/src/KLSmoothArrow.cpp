/*
 * Wraps a KLSmoothLine as the body of an arrow and passes knot edits, lookups, cursors, copies and
 * the knots in XML on to it. updateBodyForType() makes that body; while there is none, the
 * forwarding methods do nothing or return an empty result. When a document is read, setAttributes
 * settles arrow type and stroke style, the knot elements fill the body, and the end of the
 * property element lets it build its curve.
 */
#include "shared/annotations/KLSmoothArrow.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLSmoothArrow, "KLSmoothArrow");

QString KLSmoothArrow::className() const
{
    return QStringLiteral("KLSmoothArrow");
}

void KLSmoothArrow::updateBodyForType(qint32 arrowType)
{
    const bool known = arrowType == kDraggedArrow || arrowType == kClickedArrow;
    // A missing body is created even for an unknown type and then gets straight lines. Once a body
    // exists, an unknown type leaves its line type as it was.
    if (!arrowBody()) {
        auto line = std::make_shared<KLSmoothLine>();
        line->initLineInLayer(layer(), selectionLayer());
        setBody(std::move(line));
    } else if (!known) {
        return;
    }
    arrowBody()->setLineType(arrowType == kClickedArrow ? KLLineObject::kRoundCorneredLine : KLLineObject::kStraightLine);
}

// --- Knots ------------------------------------------------------------------------------------

std::shared_ptr<KLKnotPoint> KLSmoothArrow::addKnotPoint(const QPointF &point)
{
    // Callers must expect null here: it means that the arrow has no body yet, and no knot was
    // added.
    return smoothBody() ? smoothBody()->addKnotPoint(point) : nullptr;
}

std::shared_ptr<KLKnotPoint> KLSmoothArrow::knotPointAtPoint(const QPointF &point) const
{
    return smoothBody() ? smoothBody()->knotPointAtPoint(point) : nullptr;
}

void KLSmoothArrow::beginMove()
{
    if (smoothBody())
        smoothBody()->beginMove();
}

void KLSmoothArrow::endMove()
{
    if (smoothBody())
        smoothBody()->endMove();
}

void KLSmoothArrow::moveKnotPoint(const std::shared_ptr<KLKnotPoint> &knot, const QPointF &point)
{
    if (smoothBody())
        smoothBody()->moveKnotPoint(knot, point);
}

QCursor KLSmoothArrow::cursorAtPoint(const QPointF &point) const
{
    return smoothBody() ? smoothBody()->cursorAtPoint(point) : QCursor();
}

// --- Copies --------------------------------------------------------------------------------------

void KLSmoothArrow::fillBasicProperties(QVariantMap &properties) const
{
    // The base part goes in first, then the body adds its knots to the same map;
    // addBodyProperties() reads them back.
    KLLineBodyArrow::fillBasicProperties(properties);
    if (smoothBody())
        smoothBody()->fillKnotPointInfo(properties);
}

void KLSmoothArrow::addBodyProperties(const QVariantMap &properties)
{
    // The body has to exist by now, otherwise the knots in the map are passed over.
    if (smoothBody())
        smoothBody()->addKnotPointInfo(properties);
}

// --- XML ------------------------------------------------------------------------------------------

void KLSmoothArrow::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLSmoothLine *body = smoothBody();
    // An arrow without a body writes nothing, not even an empty property element.
    if (!body)
        return;
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writeArrowAttributes(writer, property);
    body->writeShadowProperty(property, writer);
    body->writeKnotsProperty(property, writer);
}

void KLSmoothArrow::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                          const platform::XmlAttributes &attributes)
{
    // Knot elements belong to the body alone and never reach the base class; without a body they
    // are skipped.
    if (elementName == kKnotElement || elementName == kKnotsElement) {
        if (smoothBody())
            smoothBody()->parserDidStartElement(parser, elementName, attributes);
        return;
    }
    KLLineBodyArrow::parserDidStartElement(parser, elementName, attributes);
}

void KLSmoothArrow::parserDidEndElement(platform::XmlParser &parser, const QString &elementName)
{
    // The body builds its curve from the knots read; the arrow then hands
    // the parser back.
    if (elementName == kAnnotationPropertyElement && smoothBody())
        smoothBody()->parserDidEndElement(parser, elementName);
    KLLineBodyArrow::parserDidEndElement(parser, elementName);
}

std::pair<qint32, qint64> KLSmoothArrow::typeAndStyleOfFirstVersion(qint64 arrowKey, qint64 arrowStyleKey,
                                                                    qint64 strokeStyleKey)
{
    qint64 strokeStyle = strokeStyleKey;
    // In the first version the arrow key could also carry the stroke style. Arrow key 2 with arrow
    // style 1 gives a clicked arrow with stroke style 2, whatever the stroke style key says.
    if (arrowKey == 1 || arrowKey == 2)
        strokeStyle = arrowKey;
    else if (arrowKey == kDraggedArrow)
        strokeStyle = 0;
    qint64 arrowType = arrowKey;
    // The arrow style decides the type when it is 0, 1 or 2; with another value the arrow key
    // itself is kept as the type.
    if (arrowStyleKey == 0)
        arrowType = kDraggedArrow;
    else if (arrowStyleKey == 1 || arrowStyleKey == 2)
        arrowType = kClickedArrow;
    return { qint32(arrowType), strokeStyle };
}

void KLSmoothArrow::setAttributes(const platform::XmlAttributes &attributes)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    qint64 arrowType = platform::integerValue(text(kArrowKey));
    qint64 strokeStyle = platform::integerValue(text(kStrokeStyleKey));
    // Only first-version documents need this translation; for later ones both numbers are used as
    // read. The translation takes the raw stroke style as its fallback, so that has to be read
    // beforehand.
    if (xmlVersionNumber() == kFirstDocumentVersion)
        std::tie(arrowType, strokeStyle)
            = typeAndStyleOfFirstVersion(arrowType, platform::integerValue(text(kArrowStyleKey)), strokeStyle);
    setPropertiesFromAttributes(attributes, arrowType, strokeStyle);
    setLockState(platform::boolValue(text(kLockStateAttribute)));
}
