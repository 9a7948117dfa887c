/*
 * A line edit that shows its comma-separated text as rounded tokens while it lacks focus. The text
 * is the only store: tokens are split from it afresh on each use, and rectangles are laid out in
 * the same order, so both lists match index by index. One wrapping layout serves the painting as
 * well as the height a cell needs. With focus, or with no text, the ordinary line edit paints over
 * the field's background.
 */
#include "app/ui/KLTokenFieldView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qreal kFieldRadius = 6;
constexpr qreal kFocusRadius = 4;
constexpr int kTokenPadding = 6;
constexpr int kTokenSpacing = 4;
constexpr int kTextInset = 4;
constexpr int kRowInset = 2;
constexpr qreal kEstimateFontSize = 11;
constexpr qreal kEstimatePerToken = 39;
constexpr qreal kEstimateSpacing = 7;

} // namespace

KLTokenFieldView::KLTokenFieldView(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The text sits two points lower than a plain field's.
    setTextMargins(kTextInset, 2, kTextInset, 0);
    // The field is dark in either palette: its words, typed or on tokens,
    // are white and its placeholder a light grey.
    QPalette colours = palette();
    // The line edit paints over the rounded field, so an opaque base would hide it.
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, textColor());
    colours.setColor(QPalette::PlaceholderText, placeholderColor());
    setPalette(colours);
}

QColor KLTokenFieldView::textColor()
{
    return Qt::white;
}

QColor KLTokenFieldView::placeholderColor()
{
    return QColor(170, 170, 170);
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
    // Parts holding only spaces survive the split and are dropped after trimming: "a, ,b," gives
    // "a" and "b".
    for (const QString &part : text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString word = part.trimmed(); !word.isEmpty())
            words << word;
    return words;
}

int KLTokenFieldView::tokenHeight() const
{
    return QFontMetrics(font()).height() + 4;
}

QList<QRect> KLTokenFieldView::wrappedTokenRects(int width) const
{
    QList<QRect> rects;
    const QFontMetrics metrics(font());
    const int height = tokenHeight();
    int x = kTextInset;
    int y = kRowInset;
    for (const QString &token : tokens()) {
        const int tokenWidth = metrics.horizontalAdvance(token) + 2 * kTokenPadding;
        // In a width of 100, a token 40 wide sits at 4 and the next starts at 48; if that one is
        // 50 wide it would end at 98, past 96, and so wraps. A token wider than the row stays at
        // the row's start, because wrapping it again would gain nothing.
        if (x > kTextInset && x + tokenWidth > width - kTextInset) {
            x = kTextInset;
            y += height + kTokenSpacing;
        }
        rects << QRect(x, y, tokenWidth, height);
        x += tokenWidth + kTokenSpacing;
    }
    return rects;
}

QList<QRect> KLTokenFieldView::tokenRects() const
{
    QList<QRect> rects = wrappedTokenRects(rect().width());
    // A last token below the first row means the tokens have wrapped, and the layout is kept. Only
    // a single row is centred.
    if (rects.isEmpty() || rects.last().top() > kRowInset)
        return rects;
    // In a field 20 high, tokens of 18 shrink to 16 and start at 3.
    const int height = std::min(tokenHeight(), rect().height() - 4);
    for (QRect &token : rects)
        token = QRect(token.left(), (rect().height() - height) / 2 + 1, token.width(), height);
    return rects;
}

qreal KLTokenFieldView::estimatedLineWidth() const
{
    QFont small = font();
    small.setPointSizeF(kEstimateFontSize);
    // Measured at a fixed 11 points whatever size the field's font has, with the commas included.
    // Two tokens add 78 and the closing spacing 7, so 85 on top of the text.
    return QFontMetricsF(small).horizontalAdvance(text()) + kEstimatePerToken * tokens().size() + kEstimateSpacing;
}

int KLTokenFieldView::cellHeightForBounds(const QSize &bounds) const
{
    const QList<QRect> rects = wrappedTokenRects(bounds.width());
    // QRect's bottom() is one less than top plus height, hence the 1. A single row 18 high starts
    // at 2, has its bottom at 19 and needs 22.
    const int height = rects.isEmpty() ? 0 : rects.last().bottom() + 1 + kRowInset;
    return std::min(height, bounds.height());
}

void KLTokenFieldView::paintEvent(QPaintEvent *event)
{
    {
        // This painter lives in its own scope because it must be finished before QLineEdit opens
        // another on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath field;
        field.addRoundedRect(QRectF(rect()), kFieldRadius, kFieldRadius);
        painter.fillPath(field, fieldColor());
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            // The inset of 1 keeps the 2 wide pen inside the widget's edge.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kFocusRadius, kFocusRadius);
        }
    }
    if (hasFocus() || text().isEmpty()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(textColor());
    // Text made of commas alone gets this far with no tokens, and leaves just the empty field.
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
