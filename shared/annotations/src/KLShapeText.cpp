/*
 * Adds text to a drawn shape: the base class handles the shape itself, while mText holds the
 * string, its attributes and, during editing, the text box. The text area is worked out from
 * location(), size() and the path whenever it is needed, so a size change only has to push the new
 * frame to the box. beginTextEditingWithBox and endTextEditing bracket an edit, and mIsEditing
 * between them keeps drawInRect from painting the string. Copies travel as property maps,
 * documents as XML.
 */
#include "shared/annotations/KLShapeText.h"

#include "shared/annotations/KLTextKeys.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLShapeText, "KLShapeText");

namespace geom = platform::geom;

namespace {

// Shapes of types 3 and 5 have no text area: hasTextArea() is false for them, which also changes
// their hit code and style tags.
constexpr qint64 kPolygonByPoints = 3;
constexpr qint64 kFreeOutline = 5;
constexpr qreal kTextInset = 6.0;
constexpr qint64 kTextStyleTag = 0x80;

} // namespace

KLShapeText::KLShapeText() = default;

QString KLShapeText::className() const
{
    return QStringLiteral("KLShapeText");
}

bool KLShapeText::hasTextArea() const
{
    return shapeType() != kPolygonByPoints && shapeType() != kFreeOutline;
}

// --- Geometry and drawing --------------------------------------------------------------------

QRectF KLShapeText::visibleTextBounds() const
{
    // The path is kept apart from place and size: path bounds of (0, 0, 1, 1) with location (10,
    // 20) and size (100, 50) give (10, 20, 100, 50).
    platform::AffineTransform placement;
    placement.translate(location().x(), location().y());
    placement.scale(size().width(), size().height());
    return placement.mapRect(bezierPath().bounds()).normalized();
}

QRectF KLShapeText::textBounds()
{
    // The inset applies to both sides, so a 100 by 50 shape leaves 88 by 38 for text. A 12 by 12
    // shape leaves nothing, and the area then becomes a square one font size wide, so that there
    // is still a place to type.
    QRectF area = geom::inset(visibleTextBounds(), kTextInset, kTextInset);
    if (area.size() == QSizeF(0, 0) || area.size() == QSizeF(1, 1))
        area.setSize(QSizeF(fontSize(), fontSize()));
    return area;
}

qint64 KLShapeText::hitTest(const QPointF &point) const
{
    const qint64 hit = KLShapeObject::hitTest(point);
    // Only a body hit is turned into a text hit; knob hits and misses keep the code the base gave.
    return hit == kHitBody && hasTextArea() ? kHitTextArea : hit;
}

QCursor KLShapeText::cursorAtPoint(const QPointF &point) const
{
    if (!pointHitsPath(point))
        return cursorForKnob(knobAtCursorPoint(point));
    return QCursor(mIsEditing ? Qt::IBeamCursor : Qt::OpenHandCursor);
}

void KLShapeText::rotateByAngle(qreal angle)
{
    KLShapeObject::rotateByAngle(angle);
    if (KLTextbox *box = textBox())
        box->setRotation(angle);
}

void KLShapeText::setSize(const QSizeF &size)
{
    // The base must store the new size first, because textBounds() reads it back through size().
    KLShapeObject::setSize(size);
    if (KLTextbox *box = textBox())
        box->changeFrame(textBounds());
}

bool KLShapeText::resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                                  qint64 anchorCode)
{
    if (isLocked())
        return false;
    // Both values are taken before the base call, which changes size(); the font scaling needs the
    // old width next to the new one.
    const qreal oldWidth = size().width();
    const qreal oldFontSize = fontSize();
    const bool resized = KLShapeObject::resizeFromPoint(from, to, anchorPoint, anchorCode);
    mText.scaleFontAfterResize(oldFontSize, oldWidth, size().width(), anchorCode, this);
    return resized;
}

qint64 KLShapeText::objectStyleTags() const
{
    return KLShapeObject::objectStyleTags() | (hasTextArea() ? kTextStyleTag : 0);
}

void KLShapeText::drawInRect(const QRectF &rect)
{
    KLShapeObject::drawInRect(rect);
    // While an edit is on, the text box shows the string, and painting it here too would double
    // it.
    if (!mIsEditing && !text().isEmpty())
        mText.draw(textBounds(), angle(), location(), true, false);
}

// --- Text -------------------------------------------------------------------------------------

void KLShapeText::setText(const QString &text)
{
    const QString old = mText.text();
    // Equal text leaves no empty undo step. Undoing calls setText again, which registers the way
    // back and so provides redo.
    if (old == text)
        return;
    registerUndo([this, old] { setText(old); });
    mText.setText(text);
}

void KLShapeText::beginTextEditingWithBox(KLTextbox *box)
{
    if (!box)
        return;
    // Set before the dirty rect is updated, so that the redraw already leaves the string to the
    // box. The box is then filled completely before mText takes hold of it.
    mIsEditing = true;
    updateDirtyRect();
    box->setString(text());
    box->setRotation(angle());
    box->setTextProperties(textAttributes().properties());
    box->setDrawVerticalCenterText(true);
    box->setTextBoxDataSource(this);
    mText.setTextBox(box);
}

void KLShapeText::endTextEditing()
{
    mIsEditing = false;
    updateDirtyRect();
    mText.setTextBox(nullptr);
}

void KLShapeText::changeFontSize(qreal size)
{
    mText.changeFontSize(size, this);
}

void KLShapeText::propertyWillChangeForKey(const QString &)
{
    // The area is marked before and after a change, since a new font or style can alter what it
    // covers; the box is refreshed in between.
    updateDirtyRect();
}

void KLShapeText::propertyDidChangeForKey(const QString &)
{
    mText.updateTextBox(this);
    updateDirtyRect();
}

// --- Properties and XML ----------------------------------------------------------------------

void KLShapeText::setProperties(const QVariantMap &properties)
{
    KLShapeObject::setProperties(properties);
    textAttributes().setProperties(properties);
}

void KLShapeText::fillBasicProperties(QVariantMap &properties) const
{
    KLShapeObject::fillBasicProperties(properties);
    // Tests for null, not empty: an empty string that was set is still copied with its attributes,
    // while text never set adds neither.
    if (!text().isNull()) {
        properties.insert(kTextStringKey, text());
        properties.insert(textAttributes().properties());
    }
}

void KLShapeText::addBasicProperties(const QVariantMap &properties)
{
    KLShapeObject::addBasicProperties(properties);
    // Goes straight to mText, not through setText(), so filling a copy registers no undo step for
    // its text. A missing key gives a null string.
    mText.setText(properties.value(kTextStringKey).toString());
    textAttributes().setProperties(properties);
}

QStringList KLShapeText::bindableKeyPaths() const
{
    return KLShapeObject::bindableKeyPaths() + KLTextAttributes::bindableKeyPathsOfOwner();
}

KLBindable *KLShapeText::bindableObjectForKey(const QString &key)
{
    return key == u"mTextAttributes" ? &textAttributes() : KLShapeObject::bindableObjectForKey(key);
}

void KLShapeText::writeTextContent(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    // Empty text gets no data of its own, but its attributes are still written. The stored form
    // written here is what setTextData() hands back to mText.
    if (!text().isEmpty())
        writeTextData(mText.storedText(), element, writer);
    textAttributes().serializeWithObject(writer, element);
}

void KLShapeText::setAttributes(const platform::XmlAttributes &attributes)
{
    KLShapeObject::setAttributes(attributes);
    textAttributes().loadAttributes(attributes);
}

void KLShapeText::setTextData(const QString &text)
{
    mText.takeStoredText(text);
}
