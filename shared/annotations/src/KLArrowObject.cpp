/*
 * Draws an arrow from a bezier path through a KLStyle that holds its fill and stroke, and answers
 * hit tests for its knobs and body. The style exists from construction on, and initWithLayer()
 * replaces it after the base class has its layers. setProperties() then fills the object from a
 * property map, with the arrow type first, because the type decides whether a fill is read at all.
 * The setters store a value and then announce its key, which lets the bindings in KLBindable copy
 * the new value to other objects.
 */
#include "shared/annotations/KLArrowObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <numbers>

namespace geom = platform::geom;

// The style is created here because bounds() and drawInRect() dereference it without a null check,
// and either may run before initWithLayer().
KLArrowObject::KLArrowObject()
    : mDrawStyle(std::make_unique<KLStyle>())
{
}

QString KLArrowObject::className() const
{
    return QStringLiteral("KLArrowObject");
}

void KLArrowObject::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                  std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    KLCommonStyles::initWithLayer(std::move(layer), std::move(selectionLayer));
    // The path has content from the start, so bounds() gets past its test for an empty path and
    // covers the knobs.
    mArrowPath.appendRect({ 100.0, 100.0, 300.0, 300.0 });
    initializeStyles();
}

void KLArrowObject::initializeStyles()
{
    mDrawStyle = std::make_unique<KLStyle>();
    replaceSelectionKnob(KLKnob::knobWithImage(QStringLiteral("SelKnob"), { 12.0, 12.0 }));
}

// --- Properties ---------------------------------------------------------------------------

void KLArrowObject::setProperties(const QVariantMap &properties)
{
    setArrowType(KLPropertyValues::integerNumber(properties.value(kArrowKey)));
    setArrowDrawStyle(KLPropertyValues::integerNumber(properties.value(kArrowStyleKey)));
    setDoubleEndArrowCheck(KLPropertyValues::boolean(properties.value(kDoubleEndedKey)));
    const std::shared_ptr<KLCommonStyles> host = sharedStyles();
    // Only types 7 to 10 give 1 here. For the other types this method leaves the current fill as
    // it is and ignores the fill keys. The new fill is in place before its style, colours and stop
    // value are set.
    if (styleForArrowType(mArrowType) == 1) {
        mDrawStyle->replaceFill(std::make_unique<KLFill>(host));
        setFillStyle(KLPropertyValues::integerNumber(properties.value(kFillStyleKey)));
        setStartColor(KLPropertyValues::colour(properties.value(kFirstColorKey)));
        setEndColor(KLPropertyValues::colour(properties.value(kSecondColorKey)));
        setColorStopValue(KLPropertyValues::floatNumber(properties.value(kColorMixtureRatioKey)));
    }
    mDrawStyle->replaceStroke(std::make_unique<KLStroke>(host));
    setStrokeCheck(KLPropertyValues::boolean(properties.value(kStrokeKey)));
    // Colour and width are read only for a stroke that is switched on; otherwise the new stroke
    // keeps the values it was built with.
    if (strokeCheck()) {
        setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
        setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
    }
    setShadowCheck(KLPropertyValues::boolean(properties.value(kShadowKey)));
}

// Maps a type to a style and also stores that style as a side effect. Type 5 stores and returns 0,
// and type 8 stores and returns 1. Types outside 3 to 10, such as 2 or 11, return 0 but leave the
// stored style alone.
qint64 KLArrowObject::styleForArrowType(qint64 arrowType)
{
    if (arrowType < 3 || arrowType > 10)
        return 0;
    const qint64 style = arrowType >= 7 ? 1 : 0;
    setStyle(style);
    return style;
}

void KLArrowObject::setArrowType(qint64 arrowType)
{
    // The value is stored before the notice goes out, because a binding reacts by reading the
    // property back. The key string must equal the one in propertyForKey(), or the binding finds
    // nothing to read.
    mArrowType = arrowType;
    didChangeValueForKey(QStringLiteral("arrowType"));
}

void KLArrowObject::setArrowDrawStyle(qint64 style)
{
    mArrowStyle = style;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("arrowDrawStyle"));
}

void KLArrowObject::setDoubleEndArrowCheck(bool doubleEnded)
{
    mIsDoubleEnded = doubleEnded;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("doubleEndArrowCheck"));
}

// --- Geometry, drawing and hit testing ----------------------------------------------------

QRectF KLArrowObject::knobBounds() const
{
    QRectF knobs;
    for (qint64 code : { 1, 4, 16, 64, 512, 1024, 2048, 4096 })
        knobs = geom::unionRect(knobs, knobRect(code));
    // Negative insets grow the box, so knobs spanning 100 units give a box 104 wide.
    return geom::inset(knobs, -2.0, -2.0);
}

QRectF KLArrowObject::bounds() const
{
    if (mArrowPath.isEmpty())
        return geom::zeroRect();
    const QSizeF knob = selectionKnob() ? selectionKnob()->knobSize() : QSizeF(0, 0);
    const QSizeF styleSpace = mDrawStyle->extraSpaceNeeded();
    // On each axis the larger of knob size and style space is used, not their sum. With a 12 by 12
    // knob and a style that needs 5, each side grows by 12.
    return geom::inset(knobBounds(), -std::max(knob.width(), styleSpace.width()),
                       -std::max(knob.height(), styleSpace.height()));
}

void KLArrowObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    // The shadow goes first so that the arrow is painted over it. The surrounding save and restore
    // keep the state set by either from reaching later drawing.
    drawShadowToPath(mArrowPath);
    mDrawStyle->drawPath(mArrowPath);
    context->restoreGraphicsState();
}

void KLArrowObject::drawSelectedState()
{
    // Part codes are single bits, so the loop doubles the code to reach the next knob.
    for (qint64 code = 1; code <= kLastRotationKnob; code <<= 1) {
        if (code != kCentrePartCode)
            drawKnob(code);
    }
}

qint64 KLArrowObject::hitTest(const QPointF &point) const
{
    const KLKnob *knob = selectionKnob();
    // The angle is kept in degrees while the knob test is given radians: 90 becomes about 1.571.
    const qreal turn = angle() * std::numbers::pi / 180.0;
    if (knob) {
        // Resize knobs are tested before rotation knobs, and both before the body, so a knob lying
        // over the arrow wins. The eight codes run from 1 to 128 and share the knob type of code
        // 1.
        for (qint64 code = 1; code <= 128; code <<= 1) {
            if (knob->hitTestPoint(point, knobPoint(code), knobTypeForPartCode(1), turn))
                return kHitResizeKnob;
        }
        for (qint64 code = kFirstRotationKnob; code <= kLastRotationKnob; code <<= 1) {
            if (knob->hitTestPoint(point, knobPoint(code), knobTypeForPartCode(kFirstRotationKnob), turn))
                return kHitRotationKnob;
        }
    }
    return transformedPath().containsPoint(point) ? kHitBody : kHitNone;
}

// --- Binding and XML -----------------------------------------------------------------------

QStringList KLArrowObject::bindableKeyPaths() const
{
    // KLBindable pairs the key paths of two objects by position, so the order is part of the
    // contract. A key inserted in the middle shifts the later ones against the partner's list.
    return KLCommonStyles::bindableKeyPaths()
        + QStringList { QStringLiteral("arrowType"), QStringLiteral("arrowDrawStyle"),
                        QStringLiteral("doubleEndArrowCheck"), QStringLiteral("fillStyle"), QStringLiteral("startColor"),
                        QStringLiteral("endColor"), QStringLiteral("colorStopValue"), QStringLiteral("strokeCheck"),
                        QStringLiteral("strokeWidth"), QStringLiteral("strokeColor"), QStringLiteral("opacity"),
                        QStringLiteral("shadowCheck") };
}

const KLBindable::Property *KLArrowObject::propertyForKey(const QString &key) const
{
    // Built once, on the first call, and shared by all arrows. It never changes afterwards, so the
    // returned pointer into it stays valid. Keys not listed here, such as strokeWidth, are left to
    // the base class.
    static const PropertyTable table {
        { QStringLiteral("arrowType"), property(&KLArrowObject::arrowType, &KLArrowObject::setArrowType) },
        { QStringLiteral("arrowDrawStyle"),
          property(&KLArrowObject::arrowDrawStyle, &KLArrowObject::setArrowDrawStyle) },
        { QStringLiteral("doubleEndArrowCheck"),
          property(&KLArrowObject::doubleEndArrowCheck, &KLArrowObject::setDoubleEndArrowCheck) },
    };
    const auto found = table.constFind(key);
    return found != table.cend() ? &*found : KLCommonStyles::propertyForKey(key);
}

void KLArrowObject::serializeWithObject(const KLXmlWriter &, const KLXmlWriter::Element &) const {}

void KLArrowObject::startParsing(platform::XmlParser &, platform::XmlParserDelegate *) {}
