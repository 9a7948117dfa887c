/*
 * Implements a line annotation as a path, mLinePath, drawn by the renderers in mDrawStyle. The
 * path is stored untransformed; drawing and bounds ask for transformedPath() each time. Copies and
 * XML both end in setProperties, which installs a new stroke and then sets type, dash, colour,
 * width and shadow. XML uses its own names for colour and thickness, which setAttributes maps back
 * to the property keys, and it converts the line types of the first document version on the way.
 */
#include "shared/annotations/KLLineObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace geom = platform::geom;

KLLineObject::KLLineObject()
    : mDrawStyle(std::make_unique<KLStyle>())
{
}

void KLLineObject::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                 std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    // The base takes the layers first, then the style list starts afresh.
    KLCommonStyles::initWithLayer(std::move(layer), std::move(selectionLayer));
    initializeStyles();
}

void KLLineObject::initializeStyles()
{
    // Replaces the whole style object, so renderers added earlier are gone. Call it before
    // setProperties or addStyleToList, not after.
    mDrawStyle = std::make_unique<KLStyle>();
}

void KLLineObject::setLineType(qint64 lineType)
{
    mLineType = lineType;
    didChangeValueForKey(QStringLiteral("lineType"));
}

void KLLineObject::addStyleToList(KLStyle::Renderer renderer)
{
    mDrawStyle->addStyleToList(std::move(renderer));
}

void KLLineObject::setProperties(const QVariantMap &properties)
{
    // Each call installs a new stroke with round joins and caps in place of the former one, so
    // setting properties twice does not stack two strokes.
    auto stroke = std::make_unique<KLStroke>(sharedStyles());
    stroke->setLineJoinStyle(platform::LineJoinStyle::Round);
    stroke->setCapStyle(platform::LineCapStyle::Round);
    mDrawStyle->replaceStroke(std::move(stroke));
    setLineType(KLPropertyValues::integerNumber(properties.value(kLineTypeKey)));
    setStrokeCheck(true);
    setStrokeStyle(KLPropertyValues::integerNumber(properties.value(kStrokeStyleKey)));
    setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
    setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
    setShadowCheck(KLPropertyValues::boolean(properties.value(kShadowKey)));
}

// --- Geometry and drawing ---------------------------------------------------------------

void KLLineObject::setPath(const platform::BezierPath &path)
{
    // Stores the path without asking for a redraw or notifying observers; that is left to the
    // caller.
    mLinePath = path;
}

void KLLineObject::setSize(const QSizeF &size)
{
    // A flat line has one zero side, which becomes 1 here: 200 by 0 is stored as 200 by 1.
    KLCommonStyles::setSize({ size.width() == 0.0 ? 1.0 : size.width(), size.height() == 0.0 ? 1.0 : size.height() });
}

QRectF KLLineObject::boundsWithoutSelection() const
{
    // An empty path answers zero at once; otherwise the extra space below would give a rectangle
    // to a line that draws nothing.
    if (mLinePath.isEmpty())
        return geom::zeroRect();
    // The space for the stroke is added first and the shadow's space around that result.
    return addExtraShadowSpaceOccupiedForBounds(mDrawStyle->addExtraSpaceOccupiedForPath(transformedPath()));
}

// The rectangle is ignored and the whole line is drawn. The shadow goes before the line so the
// line lies on top, and the saved state keeps their context settings from reaching later drawing.
void KLLineObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    const platform::BezierPath path = transformedPath();
    context->saveGraphicsState();
    drawShadowToPath(path);
    mDrawStyle->drawPath(path);
    context->restoreGraphicsState();
}

QSizeF KLLineObject::boundsMargin(const KLKnob *knob) const
{
    const QSizeF knobSize = knob ? knob->knobSize() : QSizeF(0, 0);
    const QSizeF styleSpace = mDrawStyle->extraSpaceNeeded();
    // Takes the larger need in each direction, not the sum: a knob of 8 by 8 and a style space of
    // 3 by 12 give 8 by 12. A null knob counts as zero.
    return { std::max(knobSize.width(), styleSpace.width()), std::max(knobSize.height(), styleSpace.height()) };
}

qint64 KLLineObject::hitSelectedPart(const QPointF &) const
{
    // The same part code for every point; the position plays no part.
    return 0x20000;
}

// This and the next two do nothing for a plain line. They remain callable because KLLineBodyHost
// forwards to its body without knowing its kind.
void KLLineObject::initialLineCreation() {}

void KLLineObject::continueLineCreation() {}

void KLLineObject::setAsCanonicalPath(const platform::BezierPath &) {}

// --- Lock ----------------------------------------------------------------------------------

void KLLineObject::setIsLocked(bool locked)
{
    mIsLocked = locked;
}

void KLLineObject::setLockState(bool locked)
{
    // The flag is set first, so isLocked-dependent work in the common step already meets the new
    // state.
    setIsLocked(locked);
    KLCommonStyles::setLockState(locked);
}

// --- Binding and copies ----------------------------------------------------------------

QStringList KLLineObject::bindableKeyPaths() const
{
    return KLCommonStyles::bindableKeyPaths()
        + QStringList { QStringLiteral("lineType"), QStringLiteral("strokeWidth"), QStringLiteral("strokeColor"),
                        QStringLiteral("strokeStyle"), QStringLiteral("shadowCheck") };
}

const KLBindable::Property *KLLineObject::propertyForKey(const QString &key) const
{
    // Built once and kept for the life of the program, so the returned pointer stays valid.
    static const Property lineType = property(&KLLineObject::lineType, &KLLineObject::setLineType);
    return key == u"lineType" ? &lineType : KLCommonStyles::propertyForKey(key);
}

void KLLineObject::fillBasicProperties(QVariantMap &properties) const
{
    KLDrawableObject::fillBasicProperties(properties);
    fillShadowProperties(properties);
    // The untransformed path is copied; position, size and angle have to travel separately.
    properties.insert(kBezierPathKey, QVariant::fromValue(mLinePath));
    properties.insert(kLineTypeKey, mLineType);
    properties.insert(kStrokeColorKey, KLPropertyValues::colourVariant(strokeColor()));
    properties.insert(kStrokeWidthKey, float(strokeWidth()));
    properties.insert(kStrokeStyleKey, strokeStyle());
    properties.insert(kShadowKey, shadowCheck());
}

void KLLineObject::addBasicProperties(const QVariantMap &properties)
{
    KLCommonStyles::addBasicProperties(properties);
    setPath(properties.value(kBezierPathKey).value<platform::BezierPath>());
    // Comes last, so the new stroke and its values stand over whatever the common step has set.
    setProperties(properties);
}

// --- XML -------------------------------------------------------------------------------------

void KLLineObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    // The path, common values and line attributes all go into this child element, not into the
    // element passed in.
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writeBezierpathElement(mLinePath, property, writer);
    KLCommonStyles::serializeWithObject(writer, property);
    writer.setStringAttribute(kLineTypeKey, QString::number(mLineType), property);
    // Colour and thickness are written under line names, while property maps use the stroke names;
    // setAttributes must read the same line names.
    writer.setStringAttribute(kLineColorKey, KLPropertyValues::colourText(strokeColor()), property);
    writer.setStringAttribute(kLineThicknessKey, platform::stringFromFloat(float(strokeWidth())), property);
    writer.setStringAttribute(kStrokeStyleKey, QString::number(strokeStyle()), property);
    writer.setStringAttribute(kShadowKey, KLPropertyValues::flagText(shadowCheck()), property);
    writeShadowProperty(property, writer);
}

void KLLineObject::startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent)
{
    // Starts from an empty path, so an object parsed again does not keep its earlier line.
    mLinePath = platform::BezierPath();
    KLCommonStyles::startParsing(parser, parent);
}

// In the first document version the line type also carried the dash. Types from straight line to
// square brace become solid whatever style was passed, 6 becomes a straight line with style 1, and
// 7 a straight line with style 2. So 7 with style 0 gives straight line and 2. Other types pass
// unchanged.
std::pair<qint64, qint64> KLLineObject::typeAndStyleOfFirstVersion(qint64 lineType, qint64 strokeStyle)
{
    constexpr qint64 kDashedLine = 6;
    constexpr qint64 kDottedLine = 7;
    if (lineType >= kStraightLine && lineType <= kSquareBrace)
        return { lineType, 0 };
    if (lineType == kDashedLine)
        return { kStraightLine, 1 };
    if (lineType == kDottedLine)
        return { kStraightLine, 2 };
    return { lineType, strokeStyle };
}

void KLLineObject::setAttributes(const platform::XmlAttributes &attributes)
{
    KLCommonStyles::setAttributes(attributes);
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    qint64 lineType = platform::integerValue(text(kLineTypeKey));
    qint64 strokeStyle = platform::integerValue(text(kStrokeStyleKey));
    // Just the first version needs converting; in later ones type and dash are already separate,
    // and a style would be lost here.
    if (xmlVersionNumber() == kFirstDocumentVersion)
        std::tie(lineType, strokeStyle) = typeAndStyleOfFirstVersion(lineType, strokeStyle);
    // The width keeps its fraction: files hold it as written ("2.5").
    setProperties({ { kLineTypeKey, lineType }, { kStrokeStyleKey, strokeStyle }, { kStrokeColorKey, KLPropertyValues::colourVariant(KLPropertyValues::colourAttribute(attributes, kLineColorKey)) }, { kStrokeWidthKey, platform::floatValue(text(kLineThicknessKey)) }, { kShadowKey, platform::integerValue(text(kShadowKey)) != 0 } });
}
