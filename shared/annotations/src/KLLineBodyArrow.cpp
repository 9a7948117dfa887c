/*
 * Draws an arrow through a held line object whose style list carries a DKArrowStroke, the renderer
 * that knows heads, dash and width. Property maps, from copies or from XML, all pass through
 * setProperties, which first settles the body, then gives it a new arrow stroke, then sets the
 * values. The setters look the stroke up through arrowStroke() each time, so they work on
 * whichever body is held and skip the stroke when there is none. Hit testing uses the outline that
 * the same stroke makes.
 */
#include "shared/annotations/KLLineBodyArrow.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/StringValues.h"

#include "platform/graphics/GraphicsContext.h"

#include <array>

// --- The body ----------------------------------------------------------------------------

void KLLineBodyArrow::setArrowType(qint32 arrowType)
{
    mArrowType = arrowType;
    changeInvalidating([&] { updateBodyForType(arrowType); });
    // The undo manager is handed over after the update, so the body the arrow now holds records
    // with the same manager as the arrow.
    if (arrowBody())
        arrowBody()->setCurrentUndoManager(currentUndoManager());
    didChangeValueForKey(QStringLiteral("arrowType"));
}

void KLLineBodyArrow::setBody(std::shared_ptr<KLLineObject> body)
{
    // The body must not be null, since it is used before it is stored.
    body->setToolId(toolId());
    // A new body of an arrow draws with the heads and dash the arrow has.
    if (const DKArrowStroke *stroke = arrowStroke())
        body->getStyleObject()->replaceStroke(stroke->copyWithZone());
    // Stored last: until here arrowStroke() still reads the old body, the source of the copied
    // stroke. With no old arrow stroke the new body keeps its own style.
    holdBody(std::move(body));
}

// Looks up the arrow stroke in the body's style list. The style owns it, so fetch it anew after a
// body change or replaceStroke rather than keeping the pointer.
DKArrowStroke *KLLineBodyArrow::arrowStroke() const
{
    if (!arrowBody())
        return nullptr;
    for (const KLStyle::Renderer &renderer : arrowBody()->getStyleObject()->getStyleList()) {
        // Other renderers are passed over, but the first stroke ends the search: if it is not a
        // DKArrowStroke, the cast gives null.
        if (const auto *stroke = std::get_if<std::unique_ptr<KLStroke>>(&renderer))
            return dynamic_cast<DKArrowStroke *>(stroke->get());
    }
    return nullptr;
}

void KLLineBodyArrow::setProperties(const QVariantMap &properties)
{
    // The type comes first because it updates the body, and the steps below act on that body.
    setArrowType(qint32(KLPropertyValues::integerNumber(properties.value(kArrowKey))));
    // The new stroke must be in place before the setters run, or the heads, width and dash they
    // set would go with the replaced one.
    if (arrowBody())
        arrowBody()->getStyleObject()->replaceStroke(std::make_unique<DKArrowStroke>(sharedStyles()));
    setDoubleEndArrowCheck(KLPropertyValues::boolean(properties.value(kDoubleEndedKey)));
    // The end head is set to 1 here whatever the properties say; the double-ended flag decides the
    // start head alone.
    if (DKArrowStroke *stroke = arrowStroke())
        stroke->setArrowHeadAtEnd(1);
    setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
    setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
    setStrokeStyle(KLPropertyValues::integerNumber(properties.value(kStrokeStyleKey)));
    setStrokeCheck(true);
    setShadowCheck(KLPropertyValues::boolean(properties.value(kShadowKey)));
}

// Turns XML text into the same map that copies use, so both take one route. Arrow type and dash
// style come from the caller as numbers and are not read from the attributes here.
void KLLineBodyArrow::setPropertiesFromAttributes(const platform::XmlAttributes &attributes, qint64 arrowType,
                                                  qint64 strokeStyle)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    // The width keeps its fraction: files hold it as written ("2.5").
    setProperties({ { kArrowKey, arrowType }, { kStrokeStyleKey, strokeStyle }, { kStrokeColorKey, KLPropertyValues::colourVariant(KLPropertyValues::colourAttribute(attributes, kStrokeColorKey)) }, { kStrokeWidthKey, platform::floatValue(text(kStrokeWidthKey)) }, { kShadowKey, platform::boolValue(text(kShadowKey)) }, { kDoubleEndedKey, platform::boolValue(text(kDoubleEndedKey)) } });
}

void KLLineBodyArrow::writeArrowAttributes(const KLXmlWriter &writer, const KLXmlWriter::Element &property) const
{
    writer.setStringAttribute(kArrowKey, QString::number(mArrowType), property);
    writer.setStringAttribute(kStrokeColorKey, KLPropertyValues::colourText(strokeColor()), property);
    // The width is narrowed to float before it becomes text, matching the float that
    // setPropertiesFromAttributes reads back.
    writer.setStringAttribute(kStrokeWidthKey, platform::stringFromFloat(float(strokeWidth())), property);
    writer.setStringAttribute(kStrokeStyleKey, QString::number(strokeStyle()), property);
    writer.setStringAttribute(kShadowKey, KLPropertyValues::flagText(shadowCheck()), property);
    writer.setStringAttribute(kDoubleEndedKey, KLPropertyValues::flagText(mIsDoubleEnded), property);
    writer.setStringAttribute(kLockStateAttribute, KLPropertyValues::flagText(isLocked()), property);
}

void KLLineBodyArrow::setDoubleEndArrowCheck(bool doubleEnded)
{
    const bool old = mIsDoubleEnded;
    // The old value is captured before the change. Undoing runs this same setter, which registers
    // the opposite step in turn.
    registerUndo([this, old] { setDoubleEndArrowCheck(old); });
    mIsDoubleEnded = doubleEnded;
    if (DKArrowStroke *stroke = arrowStroke())
        stroke->setArrowHeadAtStart(doubleEnded ? 1 : 0);
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("doubleEndArrowCheck"));
}

void KLLineBodyArrow::setStrokeWidth(qreal width)
{
    KLCommonStyles::setStrokeWidth(width);
    // The arrow stroke is given the width directly as well, so it agrees with the common styles.
    if (DKArrowStroke *stroke = arrowStroke())
        stroke->setWidth(width);
}

// Style 0 sets an empty dash pattern, 1 sets 5 on and 5 off, 2 sets 0.5 on and 1.5 off. Another
// number leaves the stroke's dash as it was but is still passed to the common styles.
void KLLineBodyArrow::setStrokeStyle(qint64 strokeStyle)
{
    static constexpr std::array<qreal, 2> kDashed { 5.0, 5.0 };
    static constexpr std::array<qreal, 2> kDotted { 0.5, 1.5 };
    if (DKArrowStroke *stroke = arrowStroke()) {
        if (strokeStyle == 0)
            stroke->setDash(DKLineDash::dashWithPattern(nullptr, 0));
        else if (strokeStyle == 1)
            stroke->setDash(DKLineDash::dashWithPattern(kDashed.data(), int(kDashed.size())));
        else if (strokeStyle == 2)
            stroke->setDash(DKLineDash::dashWithPattern(kDotted.data(), int(kDotted.size())));
    }
    KLCommonStyles::setStrokeStyle(strokeStyle);
}

qint64 KLLineBodyArrow::objectStyleTags() const
{
    // Without a body the double-ended tag alone remains.
    return (arrowBody() ? arrowBody()->objectStyleTags() : 0) | kDoubleEndedStyleTag;
}

QStringList KLLineBodyArrow::bindableKeyPaths() const
{
    return KLCommonStyles::bindableKeyPaths()
        + QStringList { QStringLiteral("arrowType"), QStringLiteral("doubleEndArrowCheck"),
                        QStringLiteral("strokeWidth"), QStringLiteral("strokeColor"), QStringLiteral("strokeStyle"),
                        QStringLiteral("shadowCheck") };
}

const KLBindable::Property *KLLineBodyArrow::propertyForKey(const QString &key) const
{
    // The table is built once and stays unchanged, so the pointers handed out remain valid. Keys
    // not found in it go to KLCommonStyles.
    static const PropertyTable table {
        { QStringLiteral("arrowType"), property(&KLLineBodyArrow::arrowType, &KLLineBodyArrow::setArrowType) },
        { QStringLiteral("doubleEndArrowCheck"),
          property(&KLLineBodyArrow::doubleEndArrowCheck, &KLLineBodyArrow::setDoubleEndArrowCheck) },
    };
    const auto found = table.constFind(key);
    return found != table.cend() ? &*found : KLCommonStyles::propertyForKey(key);
}

// --- Hit testing ---------------------------------------------------------------------------

qint64 KLLineBodyArrow::hitTest(const QPointF &point) const
{
    // The body answers first, so a part code it reports wins over the general body hit below.
    const qint64 bodyHit = arrowBody() ? arrowBody()->hitTest(point) : kHitNone;
    if (bodyHit != kHitNone)
        return bodyHit;
    return pointHitsPath(point) ? kHitBody : kHitNone;
}

platform::BezierPath KLLineBodyArrow::hitTestPath() const
{
    const DKArrowStroke *stroke = arrowStroke();
    if (!stroke)
        return {};
    // A stroke was found, so there is a body to ask for its path. If the stroke can make no
    // outline, the result is an empty path.
    return stroke->arrowPathFromOriginalPath(arrowBody()->transformedPath()).value_or(platform::BezierPath());
}

void KLLineBodyArrow::drawContentForHitBitmap() const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    platform::BezierPath outline = hitTestPath();
    context->setFillColor(0.0, 0.0, 0.0);
    context->setStrokeColor(0.0, 0.0, 0.0);
    context->fillPath(outline);
    // Stroking over the fill widens the hit area by half the stroke width on each side of the
    // outline: a width of 4 adds 2.
    outline.setLineWidth(strokeWidth());
    context->strokePath(outline);
}

// --- Copies ------------------------------------------------------------------------------------

void KLLineBodyArrow::fillBasicProperties(QVariantMap &properties) const
{
    KLDrawableObject::fillBasicProperties(properties);
    if (arrowBody())
        arrowBody()->fillShadowProperties(properties);
    properties.insert(kBezierPathKey, QVariant::fromValue(bezierPath()));
    properties.insert(kArrowKey, mArrowType);
    properties.insert(kStrokeColorKey, KLPropertyValues::colourVariant(strokeColor()));
    properties.insert(kStrokeWidthKey, float(strokeWidth()));
    properties.insert(kStrokeStyleKey, strokeStyle());
    properties.insert(kShadowKey, shadowCheck());
    properties.insert(kDoubleEndedKey, mIsDoubleEnded);
}

void KLLineBodyArrow::addBasicProperties(const QVariantMap &properties)
{
    // This settles the body and its stroke, so it runs before the steps that add to them. The path
    // comes last, once addBodyProperties has had its turn.
    setProperties(properties);
    KLCommonStyles::addBasicProperties(properties);
    addBodyProperties(properties);
    setPath(properties.value(kBezierPathKey).value<platform::BezierPath>());
}

// A hook that adds nothing here; it is called after the common properties and before the path.
void KLLineBodyArrow::addBodyProperties(const QVariantMap &) {}
