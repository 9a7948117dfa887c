#include "shared/ui/KLStringDrawing.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"

#include <QFontDatabase>
#include <QFontMetricsF>

QFont KLStringDrawing::systemFontOfSize(qreal pointSize)
{
    // Sized in pixels, which widgets count as points whatever the screen's
    // resolution, so a label and a drawn title of one size match.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(qRound(pointSize));
    return font;
}

QSizeF KLStringDrawing::sizeOfString(const QString &string, const QFont &font)
{
    const QFontMetricsF metrics(font, platform::TextLayout::unitDevice());
    return QSizeF(metrics.horizontalAdvance(string), metrics.height());
}

void KLStringDrawing::drawInRect(const platform::AttributedString &text, const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || text.isEmpty())
        return;
    const platform::TextAttributes attributes = text.attributesAt(0);
    const QFont font = attributes.font.value_or(platform::TextLayout::defaultFont());
    const QColor color = attributes.foregroundColor.value_or(QColor(Qt::black));
    const platform::ParagraphStyle style = attributes.paragraphStyle.value_or(platform::ParagraphStyle {});
    const QFontMetricsF metrics(font, platform::TextLayout::unitDevice());

    QString line = text.string().section(QLatin1Char('\n'), 0, 0);
    if (style.lineBreakMode == platform::LineBreakMode::TruncatingTail)
        line = metrics.elidedText(line, Qt::ElideRight, rect.width());
    else if (style.lineBreakMode == platform::LineBreakMode::TruncatingHead)
        line = metrics.elidedText(line, Qt::ElideLeft, rect.width());
    else if (style.lineBreakMode == platform::LineBreakMode::TruncatingMiddle)
        line = metrics.elidedText(line, Qt::ElideMiddle, rect.width());

    const qreal width = metrics.horizontalAdvance(line);
    qreal x = rect.x();
    if (style.alignment == platform::TextAlignment::Center)
        x += (rect.width() - width) / 2.0;
    else if (style.alignment == platform::TextAlignment::Right)
        x += rect.width() - width;
    // From the top edge down to the baseline, in the context's orientation.
    const qreal baseline = context->isFlipped() ? rect.y() + metrics.ascent()
                                                : rect.y() + rect.height() - metrics.ascent();
    context->saveGraphicsState();
    context->clipToRect(rect);
    context->drawText(line, QPointF(x, baseline), font, color);
    context->restoreGraphicsState();
}

void KLStringDrawing::drawCentredInRect(const platform::AttributedString &text, const QRectF &rect)
{
    const platform::TextAttributes attributes = text.attributesAt(0);
    const QFont font = attributes.font.value_or(platform::TextLayout::defaultFont());
    const qreal lineHeight = sizeOfString(text.string(), font).height();
    const qreal inset = (rect.height() - lineHeight) / 2.0;
    drawInRect(text, QRectF(rect.x(), rect.y() + inset, rect.width(), lineHeight));
}
