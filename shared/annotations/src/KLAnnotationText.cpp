/*
 * Keeps an annotation's plain text beside one set of attributes for all of it, and draws the two
 * through a renderer. The stored form is RTF with an alpha block, built from text and attributes
 * on saving and split into them again on loading. While a text box is attached, draw() does
 * nothing and a resize leaves the font size alone.
 */
#include "shared/annotations/KLAnnotationText.h"

#include "shared/annotations/AttributedStringData.h"
#include "shared/annotations/KLTextKeys.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <numbers>

KLAnnotationText::KLAnnotationText(KLTextAttributesDelegate *owner)
    : mAttributes(std::make_unique<KLTextAttributes>(owner))
{
    mRenderer.setTextAttributes(mAttributes.get());
}

void KLAnnotationText::changeFontSize(qreal size, const void *sender)
{
    mAttributes->setFontSize(size);
    platform::NotificationCenter::defaultCenter().post(kAnnotationPropertyChangedFromModalNotification, sender,
                                                       { { kFontSizeKey, float(size) } });
}

void KLAnnotationText::updateTextBox(KLTextEditing *dataSource)
{
    if (mTextBox)
        mTextBox->update(dataSource);
}

QString KLAnnotationText::storedText() const
{
    const platform::AttributedString styled = mAttributes->attributedStringForText(mText);
    return QString::fromUtf8(alphaSupportRTFFromRange(styled, styled.wholeRange()));
}

platform::AttributedString KLAnnotationText::readStoredText(const QString &stored)
{
    const platform::AttributedString text = initWithAlphaSupportRTF(stored.toUtf8());
    // Attributes that already carry a version win over those in the RTF, which then supplies only
    // the characters.
    if (mAttributes->textAttributesVersion().isEmpty())
        mAttributes->loadAttributesFromString(text);
    return text;
}

void KLAnnotationText::takeStoredText(const QString &stored)
{
    // Reading comes first because it may load the attributes; they are reset only if they hold no
    // property afterwards.
    mText = readStoredText(stored).string();
    if (!mAttributes->containsProperty())
        mAttributes->resetProperties();
}

void KLAnnotationText::scaleFontAfterResize(qreal oldFontSize, qreal oldWidth, qreal newWidth, qint64 anchorCode,
                                            const void *sender)
{
    const bool corner = anchorCode == 1 || anchorCode == 4 || anchorCode == 16 || anchorCode == 64;
    // A font of 20 in a box going from width 100 to 150 becomes 30. The absolute values keep the
    // size positive when a width is negative, and an old width of 0 would divide by zero.
    if (!mTextBox && corner && oldWidth != 0.0)
        changeFontSize(oldFontSize * std::abs(newWidth) / std::abs(oldWidth), sender);
}

void KLAnnotationText::draw(const QRectF &box, qreal angle, const QPointF &centre, bool verticallyCentred,
                            bool clipped)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // A size of 0 (text that fits at no size) draws nothing.
    if (!context || mTextBox || mText.isEmpty() || mAttributes->fontSize() <= 0.0)
        return;
    // Rounded outwards to whole coordinates: a box from 10.4 to 20.2 becomes 10 to 21, so no edge
    // of it is cut off.
    const QRectF integral = box.toAlignedRect();
    mRenderer.setBounds(integral);
    mRenderer.setMaxBounds(integral);
    mRenderer.setString(mText);
    mRenderer.setEditing(false);
    mRenderer.setDrawCursor(false);
    context->saveGraphicsState();
    // The three steps together turn the drawing about `centre` instead of the origin, so their
    // order matters. The clip is set after them and therefore turns with the text.
    context->translate(centre.x(), centre.y());
    context->concat(platform::AffineTransform::rotation(angle * std::numbers::pi / 180.0));
    context->translate(-centre.x(), -centre.y());
    if (clipped)
        context->clipToRect(integral);
    if (verticallyCentred)
        mRenderer.renderVerticalCenterText();
    else
        mRenderer.render();
    mRenderer.draw();
    // Without this the rotation and the clip would carry over into whatever is drawn next.
    context->restoreGraphicsState();
}
