#include "shared/ui/KLProgressTextField.h"

#include "FieldDrawing.h"
#include "shared/values/KLValue.h"

KLProgressTextField::KLProgressTextField(QWidget *parent) : QLineEdit(parent)
{
    clearFieldPanel(*this);
    setClearButtonEnabled(true);
    setTextMargins(kButtonMargin, 1, kButtonMargin, 0);
}

QRectF KLProgressTextField::drawingRectForBounds(const QRectF &bounds)
{
    return QRectF(bounds.x() + kButtonMargin, bounds.y() + 1, bounds.width() - 2 * kButtonMargin, bounds.height());
}

void KLProgressTextField::startProgressWithValue(double value)
{
    setProgress(value);
}

void KLProgressTextField::setProgress(double value)
{
    if (!hasActiveEditor())
        mShowProgress = true;
    mProgress = value;
    update();
}

void KLProgressTextField::resetProgress()
{
    setProgress(0.0);
}

void KLProgressTextField::paintEvent(QPaintEvent *event)
{
    drawInField(*this, [this](platform::GraphicsContext &context, const QRectF &bounds) {
        platform::BezierPath path = platform::BezierPath::withRoundedRect(bounds, 4.0, 4.0);
        context.saveGraphicsState();
        context.clipToPath(path);
        context.setFillColor(0.2734375, 0.2734375, 0.2734375);
        context.fillRect(bounds);
        path.setLineWidth(2.0);
        context.setStrokeColor(0.30078125, 0.30078125, 0.30078125);
        context.strokePath(path);
        if (mShowProgress) {
            context.setFillColor(KLValue::defaultColor());
            context.fillRect(QRectF(bounds.x(), bounds.y(), mProgress * bounds.width(), bounds.height()));
        }
        context.restoreGraphicsState();
    });
    QLineEdit::paintEvent(event);
}
