#include "app/ui/KLColorButton.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

KLColorButton::KLColorButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
}

void KLColorButton::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const QRectF box = bounds();
    const qreal xRadius = mIsRounded ? box.width() / 2 : 4.0;
    const qreal yRadius = mIsRounded ? box.height() / 2 : 4.0;
    context->saveGraphicsState();
    context->setClipPath(platform::BezierPath::withRoundedRect(box, xRadius, yRadius));
    context->setFillColor(mColor.isValid() ? mColor : QColor(Qt::transparent));
    if (!mBackgroundImage.isNull()) {
        mBackgroundImage.drawInRect(box);
        context->setBlendMode(platform::BlendMode::SourceAtop);
    } else {
        context->setBlendMode(platform::BlendMode::Copy);
    }
    context->fillRect(box);
    context->restoreGraphicsState();
}
