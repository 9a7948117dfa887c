#include "helper/selection/KLCaptureHelpPanelBehavior.h"

#include "shared/interaction/KLToolsSessionView.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"

#include <cmath>

namespace {

constexpr qreal kTextInset = 10.0;
constexpr qreal kCornerRadius = 6.0;

platform::AttributedString helpText(const QString &text)
{
    platform::TextAttributes attributes;
    QFont font = platform::TextLayout::defaultFont();
    font.setPointSizeF(KLCaptureHelpPanelBehavior::kFontSize);
    attributes.font = font;
    attributes.foregroundColor = QColor(Qt::white);
    return platform::AttributedString(text, attributes);
}

} // namespace

KLCaptureHelpPanelBehavior::KLCaptureHelpPanelBehavior(const QString &behaviorId)
    : KLEventBehavior(behaviorId)
{
}

void KLCaptureHelpPanelBehavior::setText(const QString &text)
{
    mText = text;
    const QSizeF size = platform::TextLayout::naturalSize(helpText(mText));
    setFrame({ mFrame.topLeft(), QSizeF(std::ceil(size.width()) + 3 * kTextInset, std::ceil(size.height()) + 2 * kTextInset) });
}

void KLCaptureHelpPanelBehavior::setFrame(const QRectF &frame)
{
    if (frame == mFrame)
        return;
    invalidate();
    mFrame = frame;
    invalidate();
}

void KLCaptureHelpPanelBehavior::invalidate() const
{
    if (KLToolsSessionView *view = handlerSourceView(); view && mShown)
        view->setNeedsDisplayInRect(mFrame.adjusted(-1, -1, 1, 1));
}

void KLCaptureHelpPanelBehavior::drawInRect(const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (isPaused() || !mShown || mText.isEmpty() || !context || !mFrame.intersects(rect))
        return;
    platform::BezierPath panel = platform::BezierPath::withRoundedRect(mFrame.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    panel.setLineWidth(1.0);
    context->saveGraphicsState();
    context->setFillColor(0.0, 0.0, 0.0, 0.95);
    context->fillPath(panel);
    context->setStrokeColor(1.0, 1.0, 1.0, 0.1);
    context->strokePath(panel);
    const QRectF field(mFrame.left() + kTextInset, mFrame.top() + kTextInset, mFrame.width() - 2 * kTextInset,
                       mFrame.height() - 2 * kTextInset);
    context->drawAttributedString(helpText(mText), field);
    context->restoreGraphicsState();
}
