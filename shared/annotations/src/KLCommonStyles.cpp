/*
 * Keeps the fill, stroke, shadow and image opacity values of a drawable and carries them to and
 * from property maps and XML. The setters end in changeValue or changeColour, which register the
 * undo step, store the value, mark the drawing dirty and announce the key. Reading shadow values
 * from a map or an XML element goes through those same setters, so loading has the same side
 * effects as editing. The key strings tie the parts together: the one a setter announces is also
 * the one under which propertyForKey finds it. Hit testing first narrows by bounds and then asks
 * whether anything is painted in the remaining area.
 */
#include "shared/annotations/KLCommonStyles.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLOutputDrawing.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include "platform/foundation/StringValues.h"

#include <cmath>

namespace geom = platform::geom;

namespace {

// Shadow numbers take this one text form in both the property map and the XML attributes, so the
// two outputs agree.
QString shadowNumber(qreal value)
{
    return platform::fixedDecimalString(value);
}

// The "CommonStyle_ShadowElement" attributes, through the setters.
void readShadowAttributes(KLCommonStyles &styles, const platform::XmlAttributes &attributes)
{
    // Goes from attribute to text to number; the colour has a helper of its own because it may be
    // unset.
    const auto number = [&](const QString &name) { return platform::floatValue(KLPropertyValues::text(attributes, name)); };
    styles.setShadowColor(KLPropertyValues::colourAttribute(attributes, kCommonStyleShadowColor));
    styles.setHorizontalOffset(number(kCommonStyleShadowHorizontalOffset));
    styles.setVerticalOffset(number(kCommonStyleShadowVerticalOffset));
    styles.setShadowBlurRadius(number(kCommonStyleShadowBlurRadius));
    styles.setShadowOpacity(number(kCommonStyleShadowOpacity));
}

} // namespace

// --- Properties -----------------------------------------------------------------------

template<typename Value>
void KLCommonStyles::changeValue(Value &field, const Value &value, void (KLCommonStyles::*setter)(Value),
                                 const QString &key)
{
    // Nothing to undo without an undo manager (as while a document is read).
    if (currentUndoManager()) {
        // Copied before the assignment below, since the undo step must hold the value being
        // replaced.
        const Value old = field;
        // Undo calls the public setter, not the field, so undoing passes through here again: it
        // registers the opposite step, repaints and notifies. Going from 2 to 5 registers
        // setter(2); running that registers setter(5), which serves as redo.
        registerUndo([this, old, setter] { (this->*setter)(old); });
    }
    // There is no test for an equal value here, so setting the same number twice registers two
    // undo steps. changeColour does make that test.
    field = value;
    updateDirtyRect();
    didChangeValueForKey(key);
}

// Colour counterpart of changeValue for optional colours, where an empty optional means no colour
// and is a value that can be set and undone like the others. An equal colour registers no undo
// step and stores nothing.
void KLCommonStyles::changeColour(std::optional<platform::Color> &field, const std::optional<platform::Color> &colour,
                                  void (KLCommonStyles::*setter)(const std::optional<platform::Color> &),
                                  const QString &key)
{
    if (field != colour) {
        if (currentUndoManager()) {
            const std::optional<platform::Color> old = field;
            registerUndo([this, old, setter] { (this->*setter)(old); });
        }
        field = colour;
    }
    // Runs for an unchanged colour too, so observers are told after each call, whether or not the
    // field changed.
    updateDirtyRect();
    didChangeValueForKey(key);
}

void KLCommonStyles::setStyle(qint64 style)
{
    // The setter passes itself on so that undo can call it. The string must match the key in
    // propertyForKey, or observers of that property would miss the change.
    changeValue(mStyle, style, &KLCommonStyles::setStyle, QStringLiteral("style"));
}

void KLCommonStyles::setFillStyle(qint64 fillStyle)
{
    changeValue(mFillStyle, fillStyle, &KLCommonStyles::setFillStyle, QStringLiteral("fillStyle"));
}

void KLCommonStyles::setFillColor(const std::optional<platform::Color> &colour)
{
    changeColour(mFillColor, colour, &KLCommonStyles::setFillColor, QStringLiteral("fillColor"));
}

void KLCommonStyles::setStartColor(const std::optional<platform::Color> &colour)
{
    changeColour(mStartColor, colour, &KLCommonStyles::setStartColor, QStringLiteral("startColor"));
}

void KLCommonStyles::setEndColor(const std::optional<platform::Color> &colour)
{
    changeColour(mEndColor, colour, &KLCommonStyles::setEndColor, QStringLiteral("endColor"));
}

void KLCommonStyles::setColorStopValue(qreal stop)
{
    changeValue(mColorStop, stop, &KLCommonStyles::setColorStopValue, QStringLiteral("colorStopValue"));
}

void KLCommonStyles::setStrokeCheck(bool stroke)
{
    // The first call marks the area as it is before the change and changeValue marks it again
    // afterwards. Without the first, an area that shrinks with the new value could leave old
    // pixels on screen. The width, shadow switch, blur and offset setters keep the same order.
    updateDirtyRect();
    changeValue(mStroke, stroke, &KLCommonStyles::setStrokeCheck, QStringLiteral("strokeCheck"));
}

void KLCommonStyles::setStrokeWidth(qreal width)
{
    updateDirtyRect();
    changeValue(mWidth, width, &KLCommonStyles::setStrokeWidth, QStringLiteral("strokeWidth"));
}

void KLCommonStyles::setStrokeColor(const std::optional<platform::Color> &colour)
{
    changeColour(mStrokeColor, colour, &KLCommonStyles::setStrokeColor, QStringLiteral("strokeColor"));
}

void KLCommonStyles::setStrokeStyle(qint64 strokeStyle)
{
    changeValue(mStrokeStyle, strokeStyle, &KLCommonStyles::setStrokeStyle, QStringLiteral("strokeStyle"));
}

void KLCommonStyles::setShadowCheck(bool shadow)
{
    updateDirtyRect();
    changeValue(mShadowSet, shadow, &KLCommonStyles::setShadowCheck, QStringLiteral("shadowCheck"));
}

void KLCommonStyles::setShadowColor(const std::optional<platform::Color> &colour)
{
    // No extra dirty call beforehand: a new colour repaints the same area without moving its
    // edges.
    changeColour(mShadowColor, colour, &KLCommonStyles::setShadowColor, QStringLiteral("shadowColor"));
}

void KLCommonStyles::setShadowOpacity(qreal opacity)
{
    changeValue(mShadowOpacity, opacity, &KLCommonStyles::setShadowOpacity, QStringLiteral("shadowOpacity"));
}

void KLCommonStyles::setShadowBlurRadius(qreal radius)
{
    updateDirtyRect();
    changeValue(mBlurRadius, radius, &KLCommonStyles::setShadowBlurRadius, QStringLiteral("shadowBlurRadius"));
}

void KLCommonStyles::setHorizontalOffset(qreal offset)
{
    updateDirtyRect();
    changeValue(mHorizontalOffset, offset, &KLCommonStyles::setHorizontalOffset, QStringLiteral("horizontalOffset"));
}

void KLCommonStyles::setVerticalOffset(qreal offset)
{
    updateDirtyRect();
    changeValue(mVerticalOffset, offset, &KLCommonStyles::setVerticalOffset, QStringLiteral("verticalOffset"));
}

void KLCommonStyles::setImageOpacity(qreal opacity)
{
    changeValue(mImageOpacity, opacity, &KLCommonStyles::setImageOpacity, QStringLiteral("imageOpacity"));
}

// Leaves the fields as they are; storing a colour is the work of changeColour, whose name differs
// by one letter.
void KLCommonStyles::changeColor(const std::optional<platform::Color> &) {}

QStringList KLCommonStyles::bindableKeyPaths() const
{
    // Extends the inherited list with five shadow keys only. propertyForKey answers for more keys
    // than these, such as "style" or "shadowCheck".
    return KLDrawableObject::bindableKeyPaths()
        + QStringList { QStringLiteral("shadowColor"), QStringLiteral("horizontalOffset"),
                        QStringLiteral("verticalOffset"), QStringLiteral("shadowOpacity"), QStringLiteral("shadowBlurRadius") };
}

const KLBindable::Property *KLCommonStyles::propertyForKey(const QString &key) const
{
    // Built on the first call and shared by all instances. The table is constant, so the pointers
    // handed out from it stay valid after the return.
    static const PropertyTable table {
        { QStringLiteral("style"), property(&KLCommonStyles::style, &KLCommonStyles::setStyle) },
        { QStringLiteral("fillStyle"), property(&KLCommonStyles::fillStyle, &KLCommonStyles::setFillStyle) },
        { QStringLiteral("fillColor"), property(&KLCommonStyles::fillColor, &KLCommonStyles::setFillColor) },
        { QStringLiteral("startColor"), property(&KLCommonStyles::startColor, &KLCommonStyles::setStartColor) },
        { QStringLiteral("endColor"), property(&KLCommonStyles::endColor, &KLCommonStyles::setEndColor) },
        { QStringLiteral("colorStopValue"),
          property(&KLCommonStyles::colorStopValue, &KLCommonStyles::setColorStopValue) },
        { QStringLiteral("strokeCheck"), property(&KLCommonStyles::strokeCheck, &KLCommonStyles::setStrokeCheck) },
        { QStringLiteral("strokeWidth"), property(&KLCommonStyles::strokeWidth, &KLCommonStyles::setStrokeWidth) },
        { QStringLiteral("strokeColor"), property(&KLCommonStyles::strokeColor, &KLCommonStyles::setStrokeColor) },
        { QStringLiteral("strokeStyle"), property(&KLCommonStyles::strokeStyle, &KLCommonStyles::setStrokeStyle) },
        { QStringLiteral("shadowCheck"), property(&KLCommonStyles::shadowCheck, &KLCommonStyles::setShadowCheck) },
        { QStringLiteral("shadowColor"), property(&KLCommonStyles::shadowColor, &KLCommonStyles::setShadowColor) },
        { QStringLiteral("shadowOpacity"),
          property(&KLCommonStyles::shadowOpacity, &KLCommonStyles::setShadowOpacity) },
        { QStringLiteral("shadowBlurRadius"),
          property(&KLCommonStyles::shadowBlurRadius, &KLCommonStyles::setShadowBlurRadius) },
        { QStringLiteral("horizontalOffset"),
          property(&KLCommonStyles::horizontalOffset, &KLCommonStyles::setHorizontalOffset) },
        { QStringLiteral("verticalOffset"),
          property(&KLCommonStyles::verticalOffset, &KLCommonStyles::setVerticalOffset) },
        { QStringLiteral("imageOpacity"), property(&KLCommonStyles::imageOpacity, &KLCommonStyles::setImageOpacity) },
    };
    const auto found = table.constFind(key);
    // Keys not in this table go to the base class, so its properties stay reachable; a key present
    // in both would resolve to the entry here.
    return found != table.cend() ? &*found : KLDrawableObject::propertyForKey(key);
}

std::shared_ptr<KLCommonStyles> KLCommonStyles::sharedStyles()
{
    // Gives null when no shared_ptr owns the object, for instance during construction, because the
    // weak reference then has nothing to lock. Callers must allow for that.
    return std::static_pointer_cast<KLCommonStyles>(weak_from_this().lock());
}

// --- Shadow --------------------------------------------------------------------------------

void KLCommonStyles::setShadowProperties(const QVariantMap &properties)
{
    // All five setters run even if the map lacks a key, in which case an invalid QVariant is
    // converted. The shadow switch is not touched, so a hidden shadow stays hidden.
    setShadowColor(KLPropertyValues::colour(properties.value(kShadowColorKey)));
    setHorizontalOffset(KLPropertyValues::floatNumber(properties.value(kShadowHorizontalOffsetKey)));
    setVerticalOffset(KLPropertyValues::floatNumber(properties.value(kShadowVerticalOffsetKey)));
    setShadowBlurRadius(KLPropertyValues::floatNumber(properties.value(kShadowBlurkey)));
    setShadowOpacity(KLPropertyValues::floatNumber(properties.value(kShadowOpacityKey)));
}

void KLCommonStyles::setDefaultShadow()
{
    // Sets the look only; whether the shadow is drawn still depends on setShadowCheck. Each call
    // is a separate change with its own undo registration.
    setShadowColor(platform::Color { 0.0, 0.0, 0.0, 1.0 });
    setHorizontalOffset(2.0);
    setVerticalOffset(2.0);
    setShadowBlurRadius(2.0);
    setShadowOpacity(0.8);
}

// Paints nothing itself and ignores the path: it sets the shadow on the current context, so it has
// to run before the drawing that should cast it. The context keeps this shadow until its state is
// changed or restored.
void KLCommonStyles::drawShadowToPath(const platform::BezierPath &) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mShadowSet)
        return;
    platform::Color colour = mShadowColor.value_or(platform::Color { 0.0, 0.0, 0.0, 1.0 });
    // The opacity replaces the colour's own alpha instead of multiplying it. A colour with alpha
    // 0.5 and an opacity of 0.8 gives 0.8.
    colour.alpha = mShadowOpacity;
    // On screen, offset and blur grow with the zoom: an offset of 2 at zoom 1.5 becomes 3. During
    // output drawing they keep their stored size.
    const qreal zoom = KLOutputDrawing::isActive() ? 1.0 : zoomFactor();
    context->setShadow(
        platform::Shadow { QSizeF(mHorizontalOffset * zoom, mVerticalOffset * zoom), mBlurRadius * zoom, colour.toQColor() });
}

// Returns the smallest rectangle holding both rect and its copy moved by the shadow offset. A
// negative offset moves the origin, a positive one only extends the size. For (10, 10, 100, 50)
// and offset (-3, 2) the result is (7, 10, 103, 52). With the shadow off, rect comes back
// unchanged.
QRectF KLCommonStyles::addExtraShadowSpaceOccupiedForBounds(const QRectF &rect) const
{
    const QSizeF extra = mShadowSet ? shadowOffset() : QSizeF(0, 0);
    const qreal x = extra.width() < 0 ? rect.x() + extra.width() : rect.x();
    const qreal y = extra.height() < 0 ? rect.y() + extra.height() : rect.y();
    return { x, y, rect.width() + std::fabs(extra.width()), rect.height() + std::fabs(extra.height()) };
}

// --- Hit testing -------------------------------------------------------------------------

bool KLCommonStyles::pointHitsPath(const QPointF &point) const
{
    // Bounds are compared first so that the painting test runs only for points that could hit.
    if (!geom::containsPoint(bounds(), point))
        return false;
    // A point has no area to paint in, so a one by one square starting at it is tested.
    return paintsAnythingIn({ point.x(), point.y(), 1.0, 1.0 });
}

bool KLCommonStyles::rectHitsPath(const QRectF &rect) const
{
    const QRectF area = geom::intersection(rect, bounds());
    if (geom::isEmpty(area))
        return false;
    // A rectangle covering the whole bounds counts as a hit without the painting test, so even an
    // object that paints nothing is caught this way.
    if (area == bounds())
        return true;
    return paintsAnythingIn(area);
}

void KLCommonStyles::drawContentForHitBitmap() const
{
    // The outline is 2 wider than the stroke, which makes thin lines easier to hit: width 1 is
    // tested as 3, and width 0 still as 2.
    drawHitOutline(transformedPath(), mStyle == 1, mWidth + 2.0);
}

// --- Properties and XML ---------------------------------------------------------------------

void KLCommonStyles::fillBasicProperties(QVariantMap &properties) const
{
    KLDrawableObject::fillBasicProperties(properties);
    properties.insert(kStyleKey, mStyle);
    properties.insert(kFillStyleKey, mFillStyle);
    // Unset colours are left out of the map, so a reader tells "no colour" by the missing key.
    if (mStartColor)
        properties.insert(kFirstColorKey, QVariant::fromValue(*mStartColor));
    if (mEndColor)
        properties.insert(kSecondColorKey, QVariant::fromValue(*mEndColor));
    if (mFillColor)
        properties.insert(kSolidColorKey, QVariant::fromValue(*mFillColor));
    if (mStrokeColor)
        properties.insert(kStrokeColorKey, QVariant::fromValue(*mStrokeColor));
    // Numbers are narrowed to float here, while the shadow values added at the end are stored as
    // text.
    properties.insert(kColorMixtureRatioKey, float(mColorStop));
    properties.insert(kCommonStyleAngleKey, float(mObjectAngle));
    properties.insert(kStrokeKey, mStroke);
    properties.insert(kStrokeWidthKey, float(mWidth));
    properties.insert(kStrokeStyleKey, mStrokeStyle);
    properties.insert(kShadowKey, mShadowSet);
    fillShadowProperties(properties);
}

void KLCommonStyles::fillShadowProperties(QVariantMap &properties) const
{
    // The colour goes in as a colour value, unlike in writeShadowProperty, where it becomes a
    // string.
    if (mShadowColor)
        properties.insert(kShadowColorKey, QVariant::fromValue(*mShadowColor));
    properties.insert(kShadowBlurkey, shadowNumber(mBlurRadius));
    properties.insert(kShadowHorizontalOffsetKey, shadowNumber(mHorizontalOffset));
    properties.insert(kShadowVerticalOffsetKey, shadowNumber(mVerticalOffset));
    properties.insert(kShadowOpacityKey, shadowNumber(mShadowOpacity));
}

void KLCommonStyles::addBasicProperties(const QVariantMap &properties)
{
    KLDrawableObject::addBasicProperties(properties);
    // Comes after the base class has read its part; of the values this class adds, it takes the
    // shadow ones from the map.
    setShadowProperties(properties);
}

// Writes the element whether or not the shadow is switched on, so the settings of a hidden shadow
// are kept. Its attribute names are those that readShadowAttributes looks up and must change
// together with them.
void KLCommonStyles::writeShadowProperty(const KLXmlWriter::Element &parent, const KLXmlWriter &writer) const
{
    const KLXmlWriter::Element shadow = writer.createElement(kCommonStyleShadowElement);
    writer.setParentElement(shadow, parent);
    // An unset colour is written as an empty string, so the attribute is present in either case.
    writer.setStringAttribute(kCommonStyleShadowColor,
                              mShadowColor ? ColorStringConvertor::stringValue(*mShadowColor) : QString(), shadow);
    writer.setStringAttribute(kCommonStyleShadowBlurRadius, shadowNumber(mBlurRadius), shadow);
    writer.setStringAttribute(kCommonStyleShadowHorizontalOffset, shadowNumber(mHorizontalOffset), shadow);
    writer.setStringAttribute(kCommonStyleShadowVerticalOffset, shadowNumber(mVerticalOffset), shadow);
    writer.setStringAttribute(kCommonStyleShadowOpacity, shadowNumber(mShadowOpacity), shadow);
}

void KLCommonStyles::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                           const platform::XmlAttributes &attributes)
{
    // Only the shadow element is taken here; the others must reach the base class, or its own
    // elements would be lost.
    if (elementName == kCommonStyleShadowElement)
        readShadowAttributes(*this, attributes);
    else
        KLDrawableObject::parserDidStartElement(parser, elementName, attributes);
}
