/*
 * Draws the whole button itself, without calling the base class's drawing: first a hover fill or
 * an outline, then a further fill for the fill type, then the title. Enabled state, hover and fill
 * type choose the colours, while the tutorial flags only move the title. An empty title ends the
 * drawing once the background is done.
 */
#include "app/ui/KLSmallStrokeButton.h"

#include "shared/ui/KLTitleAttributes.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/SystemColors.h"

KLSmallStrokeButton::KLSmallStrokeButton(const QRectF &frame, QWidget *parent)
    : KLStrokeButton(frame, parent), mTextFillColor(Qt::white), mTextNormalColor(195, 202, 212)
{
    // A blue a little deeper than the accent, so that white reads on it.
    setFillColor(QColor(44, 108, 209));
    setStrokeColor(QColor(133, 150, 179));
}

void KLSmallStrokeButton::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    platform::BezierPath path = platform::BezierPath::withRoundedRect(bounds(), mCornerRadius, mCornerRadius);
    // A stroke is centred on its path, so this clip leaves only its inner half visible.
    context->clipToPath(path);
    const bool enabled = isEnabled();
    const bool hovered = strokeHighlight();
    // The colour that is current; a fill colour left unset keeps it.
    QColor current = shownStrokeColor();
    if (hovered && enabled) {
        current = fillColor();
        context->setFillColor(current);
        context->fillPath(path);
    } else {
        context->setStrokeColor(current);
        context->strokePath(path);
    }
    if (mIsFillType) {
        const QColor fill = enabled ? fillColor() : mDisableFillColor;
        // An invalid fill falls back to the colour used just above: the fill colour under an
        // enabled hover, otherwise the stroke colour.
        context->setFillColor(fill.isValid() ? fill : current);
        context->fillPath(path);
    }

    const platform::AttributedString title = attributedTitle();
    if (title.isEmpty())
        return;
    const qreal titleHeight = platform::TextLayout::size(title).height();
    // For a height of 24, a title of 14 and a radius of 4, t is 3; the title then starts at 4 for
    // an outlined button, at 0 for the fill type and at 2 for a tutorial button.
    const qreal t = (bounds().height() - titleHeight - mCornerRadius) / 2;
    qreal y = t + 1;
    if (mIsFillType)
        y = t - 3;
    // Comes after the fill type's offset and so overrides it when both apply.
    if (mIsTutorialButton || mIsOnscreenTutorialOkButton)
        y = t - 1;
    const platform::AttributedString shown
        = KLTitleAttributes::withFirstAttributes(title, [&](platform::TextAttributes &attributes) {
              KLTitleAttributes::replaceLineBreakMode(attributes, platform::LineBreakMode::TruncatingTail);
              // An invalid mTextFillColor leaves an enabled title in its own colour, even where
              // mTextNormalColor would have been used. A disabled title takes its own disabled
              // colour if there is one, else its present colour at 30 percent opacity.
              if (enabled && mTextFillColor.isValid())
                  attributes.foregroundColor = hovered || mIsFillType ? mTextFillColor : mTextNormalColor;
              else if (!enabled && mTextDisableColor.isValid())
                  attributes.foregroundColor = mTextDisableColor;
              else if (!enabled && attributes.foregroundColor)
                  attributes.foregroundColor = platform::SystemColors::withAlphaComponent(*attributes.foregroundColor, 0.3);
          });
    context->drawAttributedString(shown, QRectF(bounds().x(), y, bounds().width(), titleHeight));
}
