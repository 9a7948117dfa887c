#include "shared/ui/KLPopUpButton.h"

#include "platform/graphics/GraphicsContext.h"

#include <QEvent>

namespace {
// Between the caps and the title.
constexpr double kTitleInset = 2.0;
} // namespace

KLPopUpButton::KLPopUpButton(QWidget *parent) : QComboBox(parent)
{
    mCell.setButtonState(KLPopUpButtonCell::NormalState);
}

void KLPopUpButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        mCell.setButtonState(isEnabled() ? KLPopUpButtonCell::NormalState : KLPopUpButtonCell::DisabledState);
    QComboBox::changeEvent(event);
}

void KLPopUpButton::paintEvent(QPaintEvent *)
{
    platform::GraphicsContext context(this, true);
    if (!context.isValid())
        return;
    const platform::GraphicsContext::Scope current(context);
    const QRectF frame(0, 0, width(), height());
    mCell.drawBorderAndBackgroundWithFrame(frame, height());
    const double left = mCell.leftCapWidth() + kTitleInset;
    const double right = mCell.rightCapWidth() + kTitleInset;
    mCell.drawTitle(currentText(), QRectF(left, 0, std::max(0.0, width() - left - right), height()), isEnabled(),
                    Qt::AlignLeft);
}
