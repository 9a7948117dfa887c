/*
 * Draws a button as a rounded fill, then the base button's content, then an optional border. A
 * press flag changes the fill: mouseDown sets it, and mouseUp has it cleared later through
 * dispatchMain, after the base class has dealt with the click. Disabled colours are used where
 * they are valid; otherwise the normal ones are shown at an alpha of 0.8.
 */
#include "shared/ui/KLDrawCustomButton.h"

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/SystemColors.h"

#include <QPointer>

KLDrawCustomButton::KLDrawCustomButton(const QRectF &frame, QWidget *parent) : Button(parent)
{
    // A null rectangle means that no frame was given, and the current one is kept.
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
}

void KLDrawCustomButton::mouseDown(const platform::Event &event)
{
    // Set before the base class sees the event, so the pressed colour already applies while it
    // handles the press.
    mIsPressed = true;
    setNeedsDisplay(true);
    Button::mouseDown(event);
}

void KLDrawCustomButton::mouseUp(const platform::Event &event)
{
    // Taken before the action, which may close the window that holds the button.
    QPointer<KLDrawCustomButton> alive(this);
    Button::mouseUp(event);
    if (!alive)
        return;
    // After the action: the normal colour comes back once the click is handled.
    platform::dispatchMain([button = std::move(alive)] {
        // The button may be destroyed between queueing and running, in which case the guarded
        // pointer is null by now.
        if (!button)
            return;
        button->mIsPressed = false;
        button->setNeedsDisplay(true);
    });
}

void KLDrawCustomButton::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    platform::BezierPath path
        = platform::BezierPath::withRoundedRect(bounds(), qreal(mCornerRadius), qreal(mCornerRadius));
    context->saveGraphicsState();
    context->setClipPath(path);
    QColor fill = mBgColor;
    // The press is tested before the enabled state, so a button that its own action disables keeps
    // the pressed colour until the flag is cleared.
    if (mIsPressed)
        fill = platform::SystemColors::withAlphaComponent(mBgColor, 0.8);
    else if (!isEnabled())
        fill = mDisabledStateBGColor.isValid() ? mDisabledStateBGColor : platform::SystemColors::withAlphaComponent(mBgColor, 0.8);
    if (fill.isValid()) {
        context->setFillColor(fill);
        context->fillPath(path);
    }
    // Ends the rounded clip, so that it cuts neither the base button's content nor the border,
    // whose line lies half outside the path.
    context->restoreGraphicsState();
    Button::drawRect(dirtyRect);
    if (!mShowBorder)
        return;
    QColor border = mBorderColor;
    if (!isEnabled())
        border = mDisabledStateBorderColor.isValid() ? mDisabledStateBorderColor
                                                     : platform::SystemColors::withAlphaComponent(mBorderColor, 0.8);
    context->saveGraphicsState();
    path.setLineWidth(qreal(mStrokeWidth));
    context->setStrokeColor(border);
    context->strokePath(path);
    context->restoreGraphicsState();
}
