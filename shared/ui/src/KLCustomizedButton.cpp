/*
 * A rounded button without the standard border, filled while the pointer is over it and outlined
 * otherwise. A tracking area drives the hover flag, and each change asks for a repaint, in which
 * the title is recoloured to match. While disabled, the button keeps a grey outline and a faded
 * title even under the pointer.
 */
#include "shared/ui/KLCustomizedButton.h"

#include "shared/ui/KLTitleAttributes.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/SystemColors.h"

using platform::GraphicsContext;

KLCustomizedButton::KLCustomizedButton(const QRectF &frame, QWidget *parent)
    : Button(parent), mFillColor(127, 11, 43), mStrokeColor(133, 150, 179), mTextFillColor(Qt::white), mTextNormalColor(195, 202, 212)
{
    // A null rectangle, with zero width and height, means that no frame was given.
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
    // Added after setFrame, because the area is given the bounds as they are at this moment.
    mTrackingArea = addTrackingArea({ bounds(), platform::TrackingArea::ActiveAlways, {}, 0 });
}

KLCustomizedButton::~KLCustomizedButton()
{
    removeTrackingArea(mTrackingArea);
}

void KLCustomizedButton::mouseEntered(const platform::Event &)
{
    mHover = true;
    setNeedsDisplay(true);
}

void KLCustomizedButton::mouseExited(const platform::Event &)
{
    mHover = false;
    setNeedsDisplay(true);
}

void KLCustomizedButton::drawRect(const QRectF &)
{
    GraphicsContext *context = GraphicsContext::current();
    platform::BezierPath path = platform::BezierPath::withRoundedRect(bounds(), mCornerRadius, mCornerRadius);
    // The clip stays in force for the title as well. It also hides the outer half of the outline,
    // which is centred on the path.
    context->clipToPath(path);
    QColor stroke = mStrokeColor.isValid() ? mStrokeColor : platform::SystemColors::highlightColor();
    if (!isEnabled())
        stroke = platform::SystemColors::systemGrayColor();
    if (mHover && isEnabled()) {
        context->setFillColor(mFillColor);
        context->fillPath(path);
    } else {
        context->setStrokeColor(stroke);
        context->strokePath(path);
    }

    const platform::AttributedString title = attributedTitle();
    if (title.isEmpty())
        return;
    const QRectF rect = bounds();
    // Eight points stay free on either side, so a button 100 wide leaves 84 for the title.
    QRectF box(rect.x() + 8, rect.y(), rect.width() - 16, rect.height());
    const QSizeF titleSize = platform::TextLayout::size(title);
    const bool fits = box.width() >= titleSize.width();
    if (fits) {
        // setY moves only the top edge and so changes the height, which is why the height is set
        // afterwards. With a button 30 high, a title 14 high and a radius of 4, the top lands at
        // (30 - 14 - 4) / 2 = 6.
        box.setY((rect.height() - titleSize.height() - mCornerRadius) / 2);
        box.setHeight(titleSize.height());
    }
    const bool enabled = isEnabled();
    const QColor textColor = mHover ? mTextFillColor : mTextNormalColor;
    const platform::AttributedString shown
        = KLTitleAttributes::withFirstAttributes(title, [&](platform::TextAttributes &attributes) {
              // A title too wide for one line is wrapped, and its box keeps the button's full
              // height to give the lines room.
              if (!fits)
                  KLTitleAttributes::replaceLineBreakMode(attributes, platform::LineBreakMode::WordWrapping);
              if (!enabled) {
                  // Fading works on the title's own colour; a title that has none stays without
                  // one.
                  if (attributes.foregroundColor)
                      attributes.foregroundColor = platform::SystemColors::withAlphaComponent(*attributes.foregroundColor, 0.3);
              } else if (textColor.isValid()) {
                  attributes.foregroundColor = textColor;
              } else {
                  // With no valid colour to set, the title's own is removed too, and drawing falls
                  // back to its default.
                  attributes.foregroundColor.reset();
              }
          });
    context->drawAttributedString(shown, box);
}
