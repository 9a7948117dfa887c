#include "shared/ui/KLStrokeButton.h"

#include "shared/ui/KLTitleAttributes.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/SystemColors.h"

using platform::AttributedString;
using platform::BezierPath;
using platform::GraphicsContext;

namespace {

QColor orHighlight(const QColor &color)
{
    return color.isValid() ? color : platform::SystemColors::highlightColor();
}

} // namespace

KLStrokeButton::KLStrokeButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
    // Over the bounds of this moment, kept when the button is resized.
    mTrackingArea = addTrackingArea({ bounds(), platform::TrackingArea::ActiveAlways, {}, 0 });
}

KLStrokeButton::~KLStrokeButton()
{
    removeTrackingArea(mTrackingArea);
}

void KLStrokeButton::setStrokeColor(const QColor &color)
{
    if (color == mStrokeColor)
        return;
    mStrokeColor = color;
    setNeedsDisplay(true);
}

void KLStrokeButton::mouseEntered(const platform::Event &)
{
    mStrokeHighlight = true;
    setNeedsDisplay(true);
}

void KLStrokeButton::mouseExited(const platform::Event &)
{
    mStrokeHighlight = false;
    setNeedsDisplay(true);
}

QSizeF KLStrokeButton::intrinsicContentSize() const
{
    const QSizeF size = Button::intrinsicContentSize();
    return { size.width() + 20, size.height() };
}

bool KLStrokeButton::accessibilityPerformPress()
{
    return sendAction(action(), target());
}

QRectF KLStrokeButton::shapeRect() const
{
    return mUseBorderedFillButton ? bounds().adjusted(1, 1, -1, -1) : bounds();
}

QColor KLStrokeButton::shownStrokeColor() const
{
    return isEnabled() ? orHighlight(mStrokeColor) : platform::SystemColors::systemGrayColor();
}

void KLStrokeButton::drawRect(const QRectF &)
{
    drawShape();
    drawStrokeTitle();
}

void KLStrokeButton::drawShape()
{
    GraphicsContext *context = GraphicsContext::current();
    BezierPath path = BezierPath::withRoundedRect(shapeRect(), mButtonRadius, mButtonRadius);
    path.setLineWidth(2.0);
    const QColor stroke = shownStrokeColor();
    context->setStrokeColor(stroke);
    context->setFillColor(stroke);
    if (mUseFillButton) {
        if (mUseBorderedFillButton)
            context->strokePath(path);
        context->setFillColor(mStrokeHighlight ? orHighlight(mHoverColor) : orHighlight(mFillColor));
        context->fillPath(path);
    } else if (mStrokeHighlight && isEnabled()) {
        context->fillPath(path);
    } else {
        context->strokePath(path);
    }
}

void KLStrokeButton::drawStrokeTitle()
{
    AttributedString title = attributedTitle();
    if (title.isEmpty())
        return;
    const QRectF rect = shapeRect();
    QRectF box(rect.x() + 8, rect.y(), rect.width() - 16, rect.height());
    const QSizeF titleSize = platform::TextLayout::size(title);
    if (box.width() >= titleSize.width()) {
        // Flipped: up is towards smaller y.
        box.setY(rect.y() + (rect.height() - titleSize.height()) / 2 - (mConsiderYOffsetFix ? 2 : 0));
        box.setHeight(titleSize.height());
    } else {
        title = KLTitleAttributes::withFirstAttributes(title, [](platform::TextAttributes &attributes) {
            KLTitleAttributes::replaceLineBreakMode(attributes, platform::LineBreakMode::WordWrapping);
        });
    }
    if (!isEnabled())
        title = KLTitleAttributes::disabledTitle(title);
    GraphicsContext::current()->drawAttributedString(title, box);
}
