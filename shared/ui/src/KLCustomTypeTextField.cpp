/*
 * A line edit that can draw its own rounded panel beneath Qt's text. Painting goes in layers: the
 * fill, an optional border, the base class's text and, with focus, a ring on top. The fill, border
 * and ring appear only while the field is rounded. The text colour is kept in the palette, not in
 * a member.
 */
#include "shared/ui/KLCustomTypeTextField.h"

#include "FieldDrawing.h"
#include "shared/ui/KLFocusRing.h"

KLCustomTypeTextField::KLCustomTypeTextField(QWidget *parent) : QLineEdit(parent)
{
}

void KLCustomTypeTextField::setBgColor(const QColor &color)
{
    mBgColor = color;
    update();
}

void KLCustomTypeTextField::setBorderColor(const QColor &color)
{
    mBorderColor = color;
    update();
}

void KLCustomTypeTextField::setShowBorder(bool show)
{
    mShowBorder = show;
    update();
}

void KLCustomTypeTextField::setIsRounded(bool rounded)
{
    mIsRounded = rounded;
    // A rounded field draws its own panel; otherwise the platform's shows.
    setFrame(!rounded);
    // The base class paints after the panel, so its background has to be transparent or it would
    // cover the fill. Switching back takes the colour from the default palette, which drops any
    // base colour set on this field.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, rounded ? QColor(Qt::transparent) : QPalette().color(QPalette::Base));
    setPalette(colours);
    update();
}

void KLCustomTypeTextField::setCornerRadius(qint64 radius)
{
    mCornerRadius = radius;
    update();
}

QColor KLCustomTypeTextField::textColor() const
{
    return palette().color(QPalette::Text);
}

void KLCustomTypeTextField::setTextColor(const QColor &color)
{
    // Only the text role changes in the copy, so the transparent base of a rounded field survives.
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    setPalette(colours);
}

void KLCustomTypeTextField::paintEvent(QPaintEvent *event)
{
    if (mIsRounded) {
        drawInField(*this, [this](platform::GraphicsContext &context, const QRectF &bounds) {
            const qreal radius = qreal(mCornerRadius);
            platform::BezierPath path = platform::BezierPath::withRoundedRect(bounds, radius, radius);
            // Saving the state confines the clip to the panel, so it does not carry over to later
            // drawing.
            context.saveGraphicsState();
            context.clipToPath(path);
            // An invalid background colour stands for no fill.
            context.setFillColor(mBgColor.isValid() ? mBgColor : QColor(Qt::transparent));
            context.fillRect(bounds);
            if (mShowBorder && mBorderColor.isValid()) {
                // Inside the clip only the inner half of the line shows.
                path.setLineWidth(2.0);
                context.setStrokeColor(mBorderColor);
                context.strokePath(path);
            }
            context.restoreGraphicsState();
        });
    }
    QLineEdit::paintEvent(event);
    // Drawn after the text, so that the ring lies on top of it. A field that is not rounded gets
    // no ring from here.
    if (hasFocus() && mIsRounded) {
        drawInField(*this, [this](platform::GraphicsContext &, const QRectF &bounds) {
            KLFocusRing::draw(bounds, qreal(mCornerRadius), qreal(mCornerRadius), palette());
        });
    }
}
