/*
 * Implements a numbered badge: an outline with a fitted text that comes from a shared number
 * generator. The generator is one instance for the badges, so methods aim it at this badge's type
 * and style before taking a string from it or saving one. Setting the numbering style replaces the
 * text, so loading sets the type, then the style, and brings in the stored text last. Typing
 * passes through validateText() and ends in endTextEditing(), which saves the final text to the
 * document. Resizing by a knob refits the font and moves a pointer badge's tail tip.
 */
#include "shared/annotations/KLNumberObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLNumberStyleGenerator.h"
#include "shared/annotations/KLNumberingFactory.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/values/ColorStringConvertor.h"
#include "shared/values/KLFormatterBeep.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/FontNames.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"

#include <cmath>
#include <numbers>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLNumberObject, "KLNumberObject");

namespace geom = platform::geom;

namespace {

const QString kNumberingStyleKey = QStringLiteral("kNumberingStyle");
// How much of the text area the text may fill: its size divided by this.
constexpr qreal kTextAreaShare = 1.8;

KLNumberStyleGenerator &generator()
{
    return KLNumberStyleGenerator::sharedInstance();
}

// Compares whole codes, not bits: 1 and 4 are accepted, but 2 or the combination 5 is not.
bool isCornerOrRotationKnob(qint64 code)
{
    return code == 1 || code == 4 || code == 16 || code == 64 || code == 512 || code == 1024 || code == 2048
        || code == 4096;
}

// The text's size in the system font of that size.
QSizeF measured(const QString &text, qreal pointSize)
{
    platform::TextAttributes attributes;
    QFont font = platform::TextLayout::defaultFont();
    font.setPointSizeF(pointSize);
    attributes.font = font;
    return platform::TextLayout::naturalSize(platform::AttributedString(text, attributes));
}

// Turns an undo manager's registration off for a scope, when it is on.
class UndoOff
{
public:
    // Remembers the manager just when undo is on at this moment. In nested scopes the inner one
    // therefore holds nothing and cannot turn undo on again before the outer scope ends.
    explicit UndoOff(std::shared_ptr<KLUndoManager> manager)
        : mManager(manager && manager->isUndoEnabled() ? std::move(manager) : nullptr)
    {
        if (mManager)
            mManager->disableUndo();
    }
    ~UndoOff()
    {
        if (mManager)
            mManager->enableUndo();
    }
    // A copy would enable undo a second time, and possibly too early, when it is destroyed.
    UndoOff(const UndoOff &) = delete;
    UndoOff &operator=(const UndoOff &) = delete;

private:
    std::shared_ptr<KLUndoManager> mManager;
};

} // namespace

KLNumberObject::KLNumberObject()
{
    // resetFontSize() fits the text to the badge while this flag is set; without it the present
    // size is kept.
    textAttributes().setShouldChangeFont(true);
}

// Returns the same string the class is registered under above; the two have to be changed
// together.
QString KLNumberObject::className() const
{
    return QStringLiteral("KLNumberObject");
}

// Const because it alters the shared generator and nothing in the badge. What it sets lasts until
// another badge aims the generator, so it has to be called right before use.
void KLNumberObject::aimGenerator() const
{
    generator().setNumberingType(mNumberingType);
    generator().setNumberingStyle(mNumberingStyle);
}

void KLNumberObject::setShapeType(qint32 type)
{
    // Types index the artwork and counter tables; others are refused.
    if (type >= 0 && type < kShapeTypeCount)
        mNumberingType = type;
}

void KLNumberObject::setNumberingStyle(qint32 style)
{
    // The undo step and the end of editing belong to a real change of style. The code after this
    // block also runs for an unchanged style, so that the badge takes a fresh string from the
    // generator. Undo calls this same method and thus draws a string too, instead of bringing back
    // the old text.
    if (style != mNumberingStyle) {
        const qint32 old = mNumberingStyle;
        registerUndo([this, old] { setNumberingStyle(old); });
        mNumberingStyle = style;
        setEditing(false);
    }
    generator().setNumberingType(mNumberingType);
    generator().setNumberingStyle(style);
    setText(generator().getString());
    if (KLTextbox *box = textBox())
        box->setString(text());
    updateDirtyRect();
}

// Unlike setNumberingStyle(), this leaves the text and the text box alone: validateText() uses it
// when the typed text itself has decided the style, and a generated string would overwrite the
// typing.
void KLNumberObject::changeNumberingStyle(qint32 style)
{
    if (style == mNumberingStyle)
        return;
    const qint32 old = mNumberingStyle;
    registerUndo([this, old] { changeNumberingStyle(old); });
    mNumberingStyle = style;
}

void KLNumberObject::takeBodyOfType(qint32 type)
{
    // Builds a badge of the given type just for its outline and lets it go at the end. The type
    // number itself is set apart from this, through setShapeType().
    const std::shared_ptr<KLNumberObject> artwork = KLNumberingFactory::createObject(type);
    setBody(artwork->body());
}

// --- Geometry and knobs -------------------------------------------------------------------

QRectF KLNumberObject::bounds() const
{
    return boundsWithReach(0.0);
}

QRectF KLNumberObject::boundsWithoutSelection() const
{
    const platform::BezierPath path = transformedPath();
    // An empty outline gives an empty rectangle at once, as adding the shadow space would
    // otherwise give a size to a badge that has none.
    return path.isEmpty() ? QRectF() : addExtraShadowSpaceOccupiedForBounds(path.bounds());
}

QRectF KLNumberObject::visibleTextBounds() const
{
    if (mNumberingType != kPointer)
        return KLArtworkTextObject::visibleTextBounds();
    // Two thirds of the body, away from the pointer.
    return placedBody(1.0 / 1.5, -0.15 * size().width());
}

qint64 KLNumberObject::hitTest(const QPointF &point) const
{
    return hitTestWithTip(point, mNumberingType == kPointer);
}

bool KLNumberObject::supportsKnob(qint64 partCode) const
{
    return isCornerOrRotationKnob(partCode);
}

void KLNumberObject::resetCurrentTailTip()
{
    if (mNumberingType != kPointer || body().isEmpty())
        return;
    const QRectF u = body().bounds();
    const QPointF centre = location();
    // The right edge's middle is taken from the body's own bounds and then transformed, so the tip
    // follows the badge when it is rotated.
    const QPointF edge = transform().transformPoint({ u.right(), u.center().y() });
    const QPointF outwards = edge - centre;
    const qreal distance = std::hypot(outwards.x(), outwards.y());
    // A badge of no size has no side to point from.
    if (distance <= 0.0)
        return;
    const qreal knob = knobRect(kRightEdgeKnob).width();
    // Lengthens the line from the centre through the edge by one knob width: with a distance of 20
    // and a knob of 8 the factor is 1.4, and the tip lies 28 from the centre. It is stored through
    // normalizationTransform().
    setCurrentTailTip(normalizationTransform().transformPoint(centre + outwards * ((distance + knob) / distance)));
}

void KLNumberObject::moveControlPointPartCode(qint64, const QPointF &, const QPointF &to)
{
    if (textBox() || isLocked())
        return;
    const QPointF centre = location();
    // The direction from the centre to the mouse, in degrees. The right edge knob's present angle
    // is subtracted below, so the badge turns just by the difference: 50 against 30 gives 20.
    const float degrees = float(std::atan2(to.y() - centre.y(), to.x() - centre.x()) * 180.0 / std::numbers::pi);
    rotateByAngle(qreal(degrees) - angleOfKnob(kRightEdgeKnob));
}

bool KLNumberObject::resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                                     qint64 anchorCode)
{
    if (isLocked())
        return false;
    const bool resized = KLArtworkTextObject::resizeFromPoint(from, to, anchorPoint, anchorCode);
    // These steps need the new size, so they follow the base class: the tip moves to the new edge,
    // the generator learns the size for this type, and the font is fitted to the new text area.
    resetCurrentTailTip();
    generator().setNumberingShapeSize(size(), mNumberingType);
    resetFontSize();
    return resized;
}

void KLNumberObject::setSize(const QSizeF &size)
{
    const QSizeF old = this->size();
    // Undo goes through setNumberObjectSize() and not back to this method alone, because
    // resetFontSize() leaves no undo step of its own in its manager; the font has to be fitted
    // again to the restored size.
    registerUndo([this, old] { setNumberObjectSize(old); });
    changeInvalidating([&] { updateSize(size); });
    if (KLTextbox *box = textBox()) {
        // An open text box has its own frame, which must follow the badge while the user is still
        // typing.
        box->changeFrame(textBounds());
        resetTextEditorViewInCallout();
    }
}

void KLNumberObject::setNumberObjectSize(const QSizeF &size)
{
    setSize(size);
    resetFontSize();
}

void KLNumberObject::setSelectionState(bool selected)
{
    KLArtworkTextObject::setSelectionState(selected);
    // Selecting a badge hands its size to the generator for that type; deselecting leaves the
    // generator's size as it is.
    if (selected)
        generator().setNumberingShapeSize(size(), mNumberingType);
}

// --- Drawing ------------------------------------------------------------------------------

void KLNumberObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || body().isEmpty())
        return;
    context->saveGraphicsState();
    const platform::BezierPath path = transformedPath();
    if (shadowCheck()) {
        drawShadowToPath(path);
        context->clipToRect(bounds());
        // With a shadow, the fill and the text are drawn as one group, which has to be closed
        // before the graphics state is restored. The shadow itself is drawn before the group
        // begins.
        context->beginTransparencyLayer();
    }
    if (const std::optional<platform::Color> fill = fillColor()) {
        context->setFillColor(fill->toQColor());
        context->fillPath(path);
    }
    if (!text().isEmpty())
        drawText();
    if (shadowCheck())
        context->endTransparencyLayer();
    context->restoreGraphicsState();
}

void KLNumberObject::drawSelectedState()
{
    KLArtworkTextObject::drawSelectedState();
    if (mNumberingType == kPointer && !textBox()) {
        // The tip is worked out again right before its knob is drawn, so the knob sits at the
        // present edge even after a change that did not update it.
        resetCurrentTailTip();
        drawControlPoint(kTipKnob);
    }
}

void KLNumberObject::drawContentForHitBitmap() const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    // Black whatever the fill colour, so a badge without a fill still marks its full outline in
    // the hit bitmap.
    context->setFillColor(0.0, 0.0, 0.0);
    context->fillPath(transformedPath());
}

// --- Text ---------------------------------------------------------------------------------

void KLNumberObject::endTextEditing()
{
    aimGenerator();
    // The text box is the source while one is open, and it is read before the base class ends the
    // editing. A badge left empty gets the generator's string, so it does not end up without a
    // number.
    QString typed = textBox() ? textBox()->string() : text();
    if (typed.isEmpty()) {
        typed = generator().getString();
        setText(typed);
    }
    generator().saveToDocument(typed);
    KLArtworkTextObject::endTextEditing();
}

bool KLNumberObject::validateText(const QString &typed)
{
    // With text already in the box, the generator judges the typed part against it. With an empty
    // box, the typed text is the start of a new numbering and chooses the style instead.
    const QString shown = textBox() ? textBox()->string() : QString();
    if (!shown.isEmpty()) {
        aimGenerator();
        const bool accepted = generator().validateText(typed, shown);
        if (accepted) {
            // The accepted text is shown plus typed, so "1" followed by "2" stores "12", and the
            // font is fitted to the longer string.
            setText(shown + typed);
            resetFontSize();
        }
        return accepted;
    }
    // The style is looked up before anything changes, so text that fits no style is refused with a
    // beep and leaves the badge and the document untouched.
    const qint32 style = generator().getNumberingStyleForText(typed);
    if (style == KLNumberStyleGenerator::kNoStyle) {
        KLFormatterBeep::beep();
        return false;
    }
    changeNumberingStyle(style);
    aimGenerator();
    generator().saveToDocument(typed);
    return true;
}

void KLNumberObject::resetFontSize(const QString &text)
{
    setText(text);
    resetFontSize();
}

void KLNumberObject::resetFontSize()
{
    // The fitted size follows from the text and the badge's size, so it must not appear as a step
    // of its own in the undo history.
    const UndoOff undoOff(textAttributes().getUndoManager());
    qreal fitted = fontSize();
    const QString badge = text();
    if (!textAttributes().shouldChangeFont() || badge.isEmpty()) {
        textAttributes().setFontSize(fitted);
        return;
    }
    // A text area of 90 by 54 gives a limit of 50 by 30, which both the width and the height of
    // the text have to respect.
    const QSizeF limit = visibleTextBounds().size() / kTextAreaShare;
    const auto fits = [&](const QSizeF &measure) {
        return measure.width() <= limit.width() && measure.height() <= limit.height();
    };
    qreal points = std::max(1.0, fitted);
    platform::TextAttributes own;
    // The present size is checked with the renderer's line font; the steps after that are measured
    // through measured(), in the default font.
    own.font = textRenderer()->lineFont();
    own.font->setPointSizeF(points);
    QSizeF measure = platform::TextLayout::naturalSize(platform::AttributedString(badge, own));
    if (!fits(measure)) {
        // Goes down one point at a time and takes the first size that fits: from 12, if 11 is too
        // large and 10 fits, the result is 10. The value stays 0 when no size down to 1 point
        // fits.
        fitted = 0.0;
        for (points -= 1.0; points >= 1.0; points -= 1.0) {
            if (fits(measured(badge, points))) {
                fitted = points;
                break;
            }
        }
    } else {
        // Grows while the text stays inside, within the largest font size.
        while (points < platform::kLargestFontSize) {
            // Tries the next size before taking it, so points is the last one that stayed within
            // the limit: from 12, with 14 fitting and 15 not, the result is 14. Merely touching
            // the limit already stops the growth.
            measure = measured(badge, points + 1.0);
            if (measure.width() >= limit.width() || measure.height() >= limit.height())
                break;
            points += 1.0;
        }
        fitted = points;
    }
    textAttributes().setFontSize(fitted);
}

void KLNumberObject::resetProperties(const QList<std::shared_ptr<KLDrawableObject>> &remaining)
{
    aimGenerator();
    QStringList texts;
    for (const std::shared_ptr<KLDrawableObject> &object : remaining) {
        const auto *badge = dynamic_cast<const KLNumberObject *>(object.get());
        // Badges of another type or style count separately, so just the texts of this badge's own
        // numbering go into the string that is saved to the document.
        if (badge && badge->mNumberingType == mNumberingType && badge->mNumberingStyle == mNumberingStyle)
            texts.append(badge->text());
    }
    generator().saveToDocument(generator().getStringUsing(texts));
}

// --- Properties and XML -------------------------------------------------------------------

void KLNumberObject::loadProperties(const QVariantMap &properties)
{
    using namespace KLPropertyValues;
    setShapeType(qint32(integerNumber(properties.value(kShapeTypeKey))));
    setFillStyle(integerNumber(properties.value(kFillStyleKey)));
    // Comes after the shape type because it aims the generator with mNumberingType, and it
    // replaces the text with a generated one. Callers that have a stored text must set it
    // afterwards.
    setNumberingStyle(qint32(integerNumber(properties.value(kNumberingStyleKey))));
    setFillColor(colour(properties.value(kSolidColorKey)));
    setShadowCheck(boolean(properties.value(kShadowKey)));
}

void KLNumberObject::setProperties(const QVariantMap &properties)
{
    loadProperties(properties);
    textAttributes().setProperties(properties);
}

void KLNumberObject::fillBasicProperties(QVariantMap &properties) const
{
    fillShadowProperties(properties);
    fillDimensionProperties(properties);
    properties.insert(kShapeTypeKey, mNumberingType);
    properties.insert(kFillStyleKey, fillStyle());
    if (!text().isEmpty())
        properties.insert(kTextElement, text());
    properties.insert(kCalloutTailLocationKey, geom::stringFromPoint(currentTailTip()));
    properties.insert(kNumberingStyleKey, mNumberingStyle);
    properties.insert(kSolidColorKey, KLPropertyValues::colourVariant(fillColor()));
    properties.insert(kShadowKey, shadowCheck());
    // Inserted last, so where a key is present in both maps the value of the text attributes
    // stands.
    properties.insert(textAttributes().properties());
}

void KLNumberObject::addBasicProperties(const QVariantMap &properties)
{
    takeBodyOfType(qint32(KLPropertyValues::integerNumber(properties.value(kShapeTypeKey))));
    setCurrentTailTip(geom::pointFromString(properties.value(kCalloutTailLocationKey).toString()));
    setProperties(properties);
    // setProperties() has just put a generated string in place through the numbering style; this
    // puts the stored text back, so it has to stay after that call.
    setText(properties.value(kTextElement).toString());
    KLArtworkTextObject::addBasicProperties(properties);
}

const KLBindable::Property *KLNumberObject::propertyForKey(const QString &key) const
{
    // Setting a value by key uses the ordinary setters, so a numbering style set this way also
    // registers undo and renews the text. Keys not in this table go to the base class.
    static const PropertyTable table {
        { QStringLiteral("shapeType"), property(&KLNumberObject::shapeType, &KLNumberObject::setShapeType) },
        { QStringLiteral("numberingStyle"),
          property(&KLNumberObject::numberingStyle, &KLNumberObject::setNumberingStyle) },
    };
    const auto found = table.constFind(key);
    return found != table.cend() ? &*found : KLArtworkTextObject::propertyForKey(key);
}

QStringList KLNumberObject::bindableKeyPaths() const
{
    return KLArtworkTextObject::bindableKeyPaths()
        + QStringList { QStringLiteral("shapeType"), QStringLiteral("numberingStyle"), QStringLiteral("fillColor"),
                        QStringLiteral("shadowCheck") }
    + KLTextAttributes::bindableKeyPathsOfOwner();
}

void KLNumberObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    // The base class writes into the property element and not into its parent, so its data and the
    // badge's own end up together.
    KLArtworkTextObject::serializeWithObject(writer, property);
    const auto set = [&](const QString &name, const QString &value) { writer.setStringAttribute(name, value, property); };
    set(kShapeTypeKey, QString::number(mNumberingType));
    set(kNumberingStyleKey, QString::number(mNumberingStyle));
    // An empty text writes no text data; parserDidEndElement() then deals with a badge read back
    // without it.
    if (!text().isEmpty())
        writeTextData(storedText(), property, writer);
    textAttributes().serializeWithObject(writer, property);
    set(kCalloutTailLocationKey, geom::stringFromPoint(currentTailTip()));
    set(kCommonStyleFillColor,
        fillColor() ? ColorStringConvertor::stringValue(*fillColor()) : QString());
    set(kCommonStyleColorStop, platform::stringFromFloat(float(colorStopValue())));
    set(kCommonStyleIsShadowSet, shadowCheck() ? QStringLiteral("1") : QStringLiteral("0"));
    writeShadowProperty(property, writer);
}

void KLNumberObject::setAttributes(const platform::XmlAttributes &attributes)
{
    KLArtworkTextObject::setAttributes(attributes);
    textAttributes().loadAttributes(attributes);
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    const qint64 type = platform::integerValue(text(kShapeTypeKey));
    const QVariantMap properties { { kShapeTypeKey, type },
                                   { kNumberingStyleKey, platform::integerValue(text(kNumberingStyleKey)) },
                                   { kSolidColorKey,
                                     KLPropertyValues::colourVariant(ColorStringConvertor::colorWithString(text(kCommonStyleFillColor))) },
                                   { kShadowKey, platform::boolValue(text(kCommonStyleIsShadowSet)) } };
    takeBodyOfType(qint32(type));
    setCurrentTailTip(geom::pointFromString(text(kCalloutTailLocationKey)));
    // The numbering style set here gives the badge a generated text, which a text read later
    // through setTextData() replaces.
    loadProperties(properties);
}

void KLNumberObject::setTextData(const QString &text)
{
    // Keeps the text the badge already has, since the base class may leave it empty after reading;
    // the badge then falls back on this one instead of losing its number.
    const QString given = this->text();
    KLArtworkTextObject::setTextData(text);
    if (this->text().isEmpty())
        storeText(given);
}

void KLNumberObject::parserDidEndElement(platform::XmlParser &parser, const QString &elementName)
{
    KLArtworkTextObject::parserDidEndElement(parser, elementName);
    // serializeWithObject() puts the text and its attributes inside this element, so they have
    // been read by the time it ends, and it can be told whether text properties came with them.
    if (elementName == kAnnotationPropertyElement) {
        generator().setDefaultSize(kSquare);
        generator().setDefaultSize(kPointer);
        // A badge always has its text, read or given, and the style of a text
        // read without properties is the tool's: so a badge whose element
        // holds no text (or none that was read) is styled as it reads back.
        if (!textAttributes().containsProperty())
            textAttributes().resetProperties();
    }
}
