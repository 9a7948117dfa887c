#include "app/ui/KLTokenFieldView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kFieldRadius = 6;
constexpr qreal kFocusRadius = 4;
constexpr int kTokenPadding = 6;
constexpr int kTokenSpacing = 4;
constexpr int kTextInset = 4;

} // namespace

KLTokenFieldView::KLTokenFieldView(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The text sits two points lower than a plain field's.
    setTextMargins(kTextInset, 2, kTextInset, 0);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    setPalette(colours);
}

QColor KLTokenFieldView::fieldColor()
{
    return QColor::fromRgbF(0.234375, 0.234375, 0.234375);
}

QColor KLTokenFieldView::tokenColor()
{
    return QColor::fromRgbF(0.42, 0.45, 0.52);
}

QStringList KLTokenFieldView::tokens() const
{
    QStringList words;
    for (const QString &part : text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString word = part.trimmed(); !word.isEmpty())
            words << word;
    return words;
}

QList<QRect> KLTokenFieldView::tokenRects() const
{
    QList<QRect> rects;
    const QFontMetrics metrics(font());
    const int height = std::min(metrics.height() + 4, rect().height() - 4);
    int x = kTextInset;
    for (const QString &token : tokens()) {
        const int width = metrics.horizontalAdvance(token) + 2 * kTokenPadding;
        rects << QRect(x, (rect().height() - height) / 2 + 1, width, height);
        x += width + kTokenSpacing;
    }
    return rects;
}

void KLTokenFieldView::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath field;
        field.addRoundedRect(QRectF(rect()), kFieldRadius, kFieldRadius);
        painter.fillPath(field, fieldColor());
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kFocusRadius, kFocusRadius);
        }
    }
    if (hasFocus() || text().isEmpty()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList words = tokens();
    const QList<QRect> rects = tokenRects();
    for (qsizetype i = 0; i < words.size(); ++i) {
        const qreal radius = rects[i].height() / 2.0;
        QPainterPath token;
        token.addRoundedRect(QRectF(rects[i]), radius, radius);
        painter.fillPath(token, tokenColor());
        painter.drawText(rects[i], Qt::AlignCenter, words[i]);
    }
}
