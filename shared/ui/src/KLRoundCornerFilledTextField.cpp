#include "shared/ui/KLRoundCornerFilledTextField.h"

#include "FieldDrawing.h"
#include "shared/ui/KLFocusRing.h"

KLRoundCornerFilledTextField::KLRoundCornerFilledTextField(QWidget *parent)
    : KLEditableTextField(parent), mEditableStateFillColor(QColor::fromRgbF(60 / 255.0f, 60 / 255.0f, 60 / 255.0f)), mNonEditableStateFillColor(QColor::fromRgbF(0.13671875f, 0.13671875f, 0.13671875f)), mEditableStateStrokeColor(QColor::fromRgbF(1 / 3.0f, 1 / 3.0f, 1 / 3.0f)), mNonEditableStateStrokeColor(QColor::fromRgbF(38 / 255.0f, 38 / 255.0f, 38 / 255.0f))
{
    clearFieldPanel(*this);
}

void KLRoundCornerFilledTextField::setEditableStateFillColor(const QColor &color)
{
    mEditableStateFillColor = color;
    update();
}

void KLRoundCornerFilledTextField::setNonEditableStateFillColor(const QColor &color)
{
    mNonEditableStateFillColor = color;
    update();
}

void KLRoundCornerFilledTextField::setEditableStateStrokeColor(const QColor &color)
{
    mEditableStateStrokeColor = color;
    update();
}

void KLRoundCornerFilledTextField::setNonEditableStateStrokeColor(const QColor &color)
{
    mNonEditableStateStrokeColor = color;
    update();
}

void KLRoundCornerFilledTextField::setStrokeWidth(double width)
{
    mStrokeWidth = width;
    update();
}

void KLRoundCornerFilledTextField::setCornerRadius(double radius)
{
    mCornerRadius = radius;
    update();
}

void KLRoundCornerFilledTextField::setEditable(bool editable)
{
    setReadOnly(!editable);
    update();
}

void KLRoundCornerFilledTextField::paintEvent(QPaintEvent *event)
{
    drawInField(*this, [this](platform::GraphicsContext &context, const QRectF &bounds) {
        const bool editable = isEditable();
        platform::BezierPath path = platform::BezierPath::withRoundedRect(bounds, mCornerRadius, 4.0);
        context.saveGraphicsState();
        context.clipToPath(path);
        context.setFillColor(editable ? mEditableStateFillColor : mNonEditableStateFillColor);
        context.fillRect(bounds);
        path.setLineWidth(mStrokeWidth);
        context.setStrokeColor(editable ? mEditableStateStrokeColor : mNonEditableStateStrokeColor);
        context.strokePath(path);
        context.restoreGraphicsState();
        if (hasFocus())
            KLFocusRing::draw(bounds, 4.0, mCornerRadius, palette());
    });
    QLineEdit::paintEvent(event);
}
