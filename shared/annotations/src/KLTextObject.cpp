/*
 * Places, draws and edits a block of text inside a drawing object's box. The box is kept as a
 * centre and a signed size, where a negative side means a mirrored box, and y grows upwards.
 * Drawing hands mText the box less half a selection knob on each side. Editing runs from
 * beginTextEditingWithBox to endTextEditing, and in between the object and the text box pass frame
 * changes to each other. When a document is read, setAttributes has to come before setTextData,
 * which refits older curved text from the loaded size, type and radii.
 */
#include "shared/annotations/KLTextObject.h"

#include "Angles.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/geometry/BezierPathText.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"

#include <cmath>
#include <numbers>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLTextObject, "KLTextObject");

namespace geom = platform::geom;

namespace {

const QString kOverflowKnobImage = QStringLiteral("TextBox_extention_indicator");
// Older documents measured the box without the selection knob's margin.
constexpr qreal kSelectionKnobSide = 12.0;
// The arc parameter and alignment an older curved text is refitted with.
constexpr qreal kLegacyArcWidth = 100.0;

bool isEdgeKnob(qint64 partCode)
{
    return partCode == KLDrawableObject::kTopEdgeKnob || partCode == KLDrawableObject::kRightEdgeKnob
        || partCode == KLDrawableObject::kBottomEdgeKnob || partCode == KLDrawableObject::kLeftEdgeKnob;
}

// The magnitude of the first value with the sign of the second: (30, -5) gives -30. A zero sign
// counts as positive.
qreal signedLike(qreal value, qreal sign)
{
    return sign < 0 ? -std::abs(value) : std::abs(value);
}

// The arc of an older document's curved text in the box of the object at
// the location with the size, with the text laid on it.
QRectF legacyCurvedTextBounds(const platform::AttributedString &text, const QPointF &location, const QSizeF &size,
                              qreal xRadius, qreal yRadius)
{
    // The lower left corner of the box, since y grows upwards. The absolute values give the same
    // corner for a mirrored box.
    const QPointF origin = location - QPointF(std::abs(size.width()) / 2.0, std::abs(size.height()) / 2.0);
    const qreal half = 0.5 * xRadius;
    const qreal rise = yRadius;
    const qreal width = platform::TextLayout::naturalSize(text).width();
    // The arc begins half an x radius before the text and ends as far after it. With an x radius
    // of 100, text 200 wide and an origin at 0 it runs from -50 to 250, a span of 300, and its
    // control points at 25 and 175 are shifted by the y radius.
    const qreal span = 2.0 * half + width;
    const qreal start = origin.x() - half;
    platform::BezierPath curve;
    curve.moveTo(QPointF(start, origin.y()));
    curve.curveTo(QPointF(origin.x() + width + half, origin.y()), QPointF(start + span / 4.0, origin.y() + rise),
                  QPointF(start + 3.0 * span / 4.0, origin.y() + rise));
    QRectF laid = curve.bounds();
    // Glyphs reach beyond the curve they stand on, so their outlines widen the box. If the text
    // can't be laid on the path, the curve's own bounds are the result.
    if (const std::optional<platform::BezierPath> glyphs = geometry::bezierPathWithTextOnPath(curve, text, 0.0))
        laid = geom::unionRect(laid, glyphs->bounds());
    return laid;
}

} // namespace

KLTextObject::KLTextObject()
{
    initializeStyles();
}

QString KLTextObject::className() const
{
    return QStringLiteral("KLTextObject");
}

// A new object starts as click-and-type text. While that flag is set, drawKnob draws nothing and
// drawInRect leaves out the dashed frame; endTextEditing, setTextData and addBasicProperties clear
// it.
void KLTextObject::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                 std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    KLCommonStyles::initWithLayer(std::move(layer), std::move(selectionLayer));
    mTextDrawingMode = kDisplayMode;
    mClickAndTypeText = true;
}

void KLTextObject::initializeStyles()
{
    mTextPlusKnob = KLKnob::knobWithImage(kOverflowKnobImage, { kSelectionKnobSide, kSelectionKnobSide });
}

// --- Geometry -----------------------------------------------------------------------------

platform::BezierPath KLTextObject::bezierPath() const
{
    return platform::BezierPath::withRect(unitRectAtOrigin());
}

// The box before rotation, with positive sides: a size of (-100, 40) about (50, 20) gives the
// rectangle from (0, 0) to (100, 40).
QRectF KLTextObject::visibleTextBounds() const
{
    const QSizeF extent(std::abs(size().width()), std::abs(size().height()));
    return { location() - QPointF(extent.width() / 2.0, extent.height() / 2.0), extent };
}

QRectF KLTextObject::textRectangle() const
{
    // A knob 12 wide takes 6 off each side.
    const qreal margin = selectionKnobSize().width() / 2.0;
    return geom::inset(visibleTextBounds(), margin, margin);
}

// Not a plain getter: for an object made by a click it also stores a location and size, so later
// calls see a changed geometry.
QRectF KLTextObject::textBounds()
{
    if (!isMadeByClick())
        return textRectangle();
    // The first size of an object made by a click: one line of the font,
    // with the click point a little inside the text's left edge.
    const qreal line = 1.25 * fontSize();
    const qreal half = 0.5 * line;
    const QPointF click = location();
    const QSizeF first(line + kSelectionKnobSide, line + kSelectionKnobSide);
    // A font size of 16 makes a line of 20 and a box of 32 by 32. A click at (100, 100) then
    // stores the centre (108.2, 100) and returns the rectangle with its corner at (90, 90).
    storeGeometry(QPointF(click.x() + qreal(0.82f) * half, click.y()), first, angle());
    return { click - QPointF(half, half), first };
}

// Empty as long as the object counts as made by a click. After that the knob bounds grow by a
// whole knob on each side.
QRectF KLTextObject::bounds() const
{
    if (isMadeByClick())
        return {};
    const qreal knob = selectionKnob() ? selectionKnob()->knobSize().width() : 0.0;
    return geom::inset(knobBounds(), -knob, -knob);
}

// Goes inwards by half a knob where bounds() goes outwards by a whole one. Without a selection
// knob both give the plain knob bounds.
QRectF KLTextObject::boundsWithoutSelection() const
{
    if (isMadeByClick())
        return {};
    const qreal knob = selectionKnob() ? selectionKnob()->knobSize().width() : 0.0;
    return geom::inset(knobBounds(), knob / 2.0, knob / 2.0);
}

bool KLTextObject::pointHitsPath(const QPointF &point) const
{
    return geom::containsPoint(textRectangle(), point);
}

qint64 KLTextObject::hitTest(const QPointF &point) const
{
    // The text area is asked first, so a point that lies in it and on a knob counts as text.
    if (pointHitsPath(point))
        return kHitText;
    const qint64 hit = KLCommonStyles::hitTest(point);
    return hit == kHitResizeKnob && selectionState() ? kHitTextResizeKnob : hit;
}

QCursor KLTextObject::cursorAtPoint(const QPointF &point) const
{
    if (!pointHitsPath(point))
        return cursorForKnob(knobAtCursorPoint(point));
    return QCursor(mTextDrawingMode == kEditingMode ? Qt::IBeamCursor : Qt::OpenHandCursor);
}

void KLTextObject::setSize(const QSizeF &size)
{
    // The new size has to be stored first, because textBounds() works out the text box's frame
    // from it.
    KLCommonStyles::setSize(size);
    if (KLTextbox *box = textBox())
        box->changeFrame(textBounds());
}

void KLTextObject::rotateByAngle(qreal angle)
{
    KLCommonStyles::rotateByAngle(angle);
    if (KLTextbox *box = textBox())
        box->setRotation(angle);
}

qint64 KLTextObject::objectStyleTags() const
{
    // 640 is 128 with the bit 512 added, so curved text still carries the bit other text has.
    return textAttributes().textType() == KLTextAttributes::kCurvedText ? 640 : 128;
}

QPointF KLTextObject::getCanvasOrigin() const
{
    // Uses the signed size, unlike visibleTextBounds(): a width of -100 about x 50 puts the origin
    // at x 100, and getCanvasRect() runs back from there.
    const QPointF origin = location() - QPointF(size().width() / 2.0, size().height() / 2.0);
    return { std::floor(origin.x()), std::floor(origin.y()) };
}

QRectF KLTextObject::getCanvasRect() const
{
    return { getCanvasOrigin(), size() };
}

// --- Drawing ------------------------------------------------------------------------------

void KLTextObject::drawTurned(const std::function<void()> &draw)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Without a current context draw isn't called, so the callbacks below can use the context
    // without a check of their own.
    if (!context)
        return;
    const QPointF centre = location();
    context->saveGraphicsState();
    // Moves the centre to the origin, turns, and moves back. Without the two moves the box would
    // swing about the origin of the drawing.
    context->translate(centre.x(), centre.y());
    context->concat(platform::AffineTransform::rotation(radians(angle())));
    context->translate(-centre.x(), -centre.y());
    draw();
    context->restoreGraphicsState();
}

void KLTextObject::drawInRect(const QRectF &)
{
    if (showsItsText()) {
        // mText receives the angle and the centre itself, so this call stands outside drawTurned.
        mText.draw(textBounds(), angle(), location(), false, true);
        return;
    }
    if (mClickAndTypeText)
        return;
    drawTurned([this] {
        platform::BezierPath frame = platform::BezierPath::withRect(visibleTextBounds());
        frame.setLineWidth(1.0);
        frame.setLineDash({ 4.0, 4.0 }, 0.0);
        platform::GraphicsContext::current()->setStrokeColor(0.0, 0.0, 0.0, 1.0);
        platform::GraphicsContext::current()->strokePath(frame);
    });
}

void KLTextObject::drawSelectedState()
{
    if (showsItsText() && selectionState()) {
        drawTurned([this] {
            platform::BezierPath frame = platform::BezierPath::withRect(visibleTextBounds());
            frame.setLineWidth(1.0);
            platform::GraphicsContext::current()->setStrokeColor(0.0, 0.0, 0.0, 1.0);
            platform::GraphicsContext::current()->strokePath(frame);
        });
    }
    KLCommonStyles::drawSelectedState();
}

void KLTextObject::drawKnob(qint64 partCode)
{
    if (mClickAndTypeText)
        return;
    // In display mode a selected object gets no edge knobs, and so no overflow indicator, which
    // belongs to an edge.
    if (mTextDrawingMode == kDisplayMode && selectionState()) {
        if (!isEdgeKnob(partCode))
            KLCommonStyles::drawKnob(partCode);
        return;
    }
    KLCommonStyles::drawKnob(partCode);
    // More lines than the box shows: the indicator sits on the edge where
    // they run on.
    const qreal height = size().height();
    const qreal textHeight = mText.renderer().textBounds().height();
    // A positive height puts the indicator at the top edge knob, a negative one at the bottom.
    // Text 60 high shows it in a box of 40 or -40; text 40 high doesn't, and neither does a box of
    // height 0.
    const bool overflows = (partCode == kTopEdgeKnob && height > 0 && textHeight > height)
        || (partCode == kBottomEdgeKnob && height < 0 && textHeight > -height);
    if (overflows && mTextPlusKnob)
        mTextPlusKnob->drawKnobWithType(0, knobPoint(partCode), radians(angle()));
}

// --- Text ---------------------------------------------------------------------------------

void KLTextObject::setText(const QString &text)
{
    const QString old = mText.text();
    // Unchanged text leaves no undo step. The undo runs through setText() as well, so it registers
    // the step that goes the other way.
    if (old == text)
        return;
    registerUndo([this, old] { setText(old); });
    mText.setText(text);
}

void KLTextObject::beginTextEditingWithBox(KLTextbox *box)
{
    if (!box)
        return;
    box->setTextBoxDataSource(this);
    setSelectionState(true);
    mTextDrawingMode = kEditingMode;
    updateDirtyRect();
    mText.setTextBox(box);
    box->setDrawVerticalCenterText(false);
    box->setRotation(angle());
    box->setTextProperties(textAttributes().properties());
    box->setString(text());
}

void KLTextObject::endTextEditing()
{
    mTextDrawingMode = kDisplayMode;
    updateDirtyRect();
    mText.setTextBox(nullptr);
    setSelectionState(false);
    mClickAndTypeText = false;
}

void KLTextObject::textBoxFrameDidChange(const QRectF &frame)
{
    // Marked before and after the change, so that the old place is redrawn as well as the new one.
    updateDirtyRect();
    const QSizeF old = size();
    // Just the size of the frame is used. It takes over the old signs, so a mirrored box stays
    // mirrored while it grows.
    const QSizeF grown(signedLike(frame.width(), old.width()), signedLike(frame.height(), old.height()));
    // The left and top edges stay where they are.
    const QPointF at = location();
    // Keeping the top edge means moving the centre down. A box of 100 by 40 about (50, 50) that
    // grows to 120 by 60 gets the centre (60, 40): left stays at 0 and top at 70.
    moveToLocation(QPointF(at.x() - (old.width() - grown.width()) / 2.0,
                           at.y() + (old.height() - grown.height()) / 2.0));
    setSize(grown);
    updateDirtyRect();
}

void KLTextObject::changeFontSize(qreal size)
{
    mText.changeFontSize(size, this);
}

// Curved text can't become click-and-type text: the request returns false and the flag keeps its
// earlier value. Otherwise the result is the new flag.
bool KLTextObject::setClickAndTypeText(bool clickAndType)
{
    if (clickAndType && textAttributes().textType() == KLTextAttributes::kCurvedText)
        return false;
    mClickAndTypeText = clickAndType;
    return mClickAndTypeText;
}

void KLTextObject::propertyWillChangeForKey(const QString &)
{
    updateDirtyRect();
}

void KLTextObject::propertyDidChangeForKey(const QString &)
{
    if (mTextDrawingMode == kEditingMode)
        mText.updateTextBox(this);
    updateDirtyRect();
}

// --- Properties and XML -------------------------------------------------------------------

void KLTextObject::fillBasicProperties(QVariantMap &properties) const
{
    fillDimensionProperties(properties);
    properties.insert(kTextStringKey, text());
    // Merges the attributes into the map. On an equal key their value replaces the one already
    // there.
    properties.insert(textAttributes().properties());
}

void KLTextObject::addBasicProperties(const QVariantMap &properties)
{
    KLDrawableObject::addBasicProperties(properties);
    textAttributes().setProperties(properties);
    // Goes past setText(), so loading properties registers no undo step through it. A map without
    // the key gives empty text.
    mText.setText(properties.value(kTextStringKey).toString());
    mClickAndTypeText = false;
}

QStringList KLTextObject::bindableKeyPaths() const
{
    return KLCommonStyles::bindableKeyPaths()
        + QStringList { QStringLiteral("mTextAttributes.textType"), QStringLiteral("mTextAttributes.textXRadius"),
                        QStringLiteral("mTextAttributes.textYRadius") }
    + KLTextAttributes::bindableKeyPathsOfOwner();
}

KLBindable *KLTextObject::bindableObjectForKey(const QString &key)
{
    return key == u"mTextAttributes" ? &textAttributes() : KLCommonStyles::bindableObjectForKey(key);
}

void KLTextObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    // The element's one "Shape_Size" is the signed size, so a mirrored box
    // reads back mirrored.
    KLCommonStyles::serializeWithObject(writer, property);
    writeTextData(mText.storedText(), property, writer);
    mText.attributes().serializeWithObject(writer, property);
    writeShadowProperty(property, writer);
}

void KLTextObject::setAttributes(const platform::XmlAttributes &attributes)
{
    KLCommonStyles::setAttributes(attributes);
    textAttributes().loadAttributes(attributes);
    // A missing version key marks an older document. A box of 100 by 40 becomes 112 by 52 about
    // the same centre, so each edge moves out by 6.
    if (!attributes.contains(kTextVersionKey)) {
        const QSizeF old = size();
        storeGeometry(location(), QSizeF(old.width() + kSelectionKnobSide, old.height() + kSelectionKnobSide),
                      angle());
    }
}

void KLTextObject::setTextData(const QString &text)
{
    mClickAndTypeText = false;
    const bool older = textAttributes().textAttributesVersion().isEmpty();
    const platform::AttributedString stored = mText.readStoredText(text);
    if (older && textAttributes().textType() == KLTextAttributes::kCurvedText) {
        const QRectF laid = legacyCurvedTextBounds(stored, location(), size(), textXRadius(), textYRadius());
        const QSizeF old = size();
        const QSizeF fitted(laid.width() + 2 * kSelectionKnobSide, laid.height() + 2 * kSelectionKnobSide);
        const QPointF at = location();
        // Keeps the left and bottom edges: a box of 100 by 40 about (50, 20) fitted to 140 by 80
        // gets the centre (70, 40).
        storeGeometry(QPointF(at.x() - (old.width() - fitted.width()) / 2.0,
                              at.y() - (old.height() - fitted.height()) / 2.0),
                      fitted, angle());
        // KLTextRenderer::firstBasePath widens the curve by (x radius - 100) / 4 at each end, so
        // 100 adds nothing to the box, which is already fitted to the arc.
        textAttributes().setTextXRadius(kLegacyArcWidth);
        textAttributes().setAlignment(qint64(platform::TextAlignment::Center));
    }
    mText.setText(stored.string());
}
