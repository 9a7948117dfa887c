/*
 * Draws a line edit with its panel cleared and, once a valid base line colour is set, a line along
 * the edge of greatest y. Return and mouse presses both lead to the same action callback, which
 * receives the field.
 */
#include "shared/ui/KLTextLineField.h"

#include "FieldDrawing.h"
#include "shared/ui/KLTextLineFieldDelegate.h"

KLTextLineField::KLTextLineField(QWidget *parent) : QLineEdit(parent)
{
    clearFieldPanel(*this);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    connect(this, &QLineEdit::returnPressed, this, [this] { sendAction(); });
}

void KLTextLineField::setBaseLineColor(const QColor &color)
{
    mBaseLineColor = color;
    update();
}

void KLTextLineField::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that the line lies on top.
    QLineEdit::paintEvent(event);
    // An invalid colour, such as a default QColor, means no line.
    if (!mBaseLineColor.isValid())
        return;
    drawInField(*this, [this](platform::GraphicsContext &context, const QRectF &bounds) {
        platform::BezierPath line;
        line.moveTo(QPointF(bounds.x(), bounds.y() + bounds.height()));
        line.lineTo(QPointF(bounds.x() + bounds.width(), bounds.y() + bounds.height()));
        context.setStrokeColor(mBaseLineColor);
        context.strokePath(line);
    });
}

void KLTextLineField::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // The delegate hears of the click before the action runs.
    if (mDelegate)
        mDelegate->didClickOnTextField();
    sendAction();
}

void KLTextLineField::sendAction()
{
    if (mAction)
        mAction(*this);
}
