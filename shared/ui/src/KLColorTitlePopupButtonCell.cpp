#include "shared/ui/KLColorTitlePopupButtonCell.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLStringDrawing.h"

#include <QFontInfo>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <cmath>

KLColorTitlePopupButtonCell::KLColorTitlePopupButtonCell(QWidget *parent) : QComboBox(parent)
{
}

QRectF KLColorTitlePopupButtonCell::titleFrame(const QRectF &frame, double controlHeight)
{
    const double y = std::round((controlHeight - frame.height()) * 0.5);
    return QRectF(frame.x() + 3.0, y - 2.0, frame.width() - 6.0, frame.height());
}

void KLColorTitlePopupButtonCell::paintEvent(QPaintEvent *)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    {
        // The platform's bezel and arrows, without its title.
        QStylePainter painter(this);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
    }
    platform::GraphicsContext context(this, true);
    if (!context.isValid())
        return;
    const platform::GraphicsContext::Scope current(context);
    // The widget's font in pixels, which the drawing counts as points.
    QFont titleFont = font();
    titleFont.setPixelSize(QFontInfo(font()).pixelSize());
    const QFontMetricsF metrics(titleFont);
    platform::TextAttributes attributes;
    attributes.font = titleFont;
    attributes.foregroundColor = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                 QPalette::ButtonText);
    attributes.paragraphStyle = platform::ParagraphStyle { platform::TextAlignment::Natural,
                                                           platform::LineBreakMode::TruncatingTail };
    const double lineHeight = metrics.ascent() + metrics.descent();
    const QRectF frame(field.x(), field.y(), field.width(), lineHeight);
    KLStringDrawing::drawInRect(platform::AttributedString(currentText(), attributes), titleFrame(frame, height()));
}
