/*
 * Draws one title, elided to fit, with a right-pointing arrow near the right edge unless the cell
 * is a leaf; the setters store their value and request a redraw.
 */
#include "platform/ui/BrowserCell.h"

#include "platform/graphics/GraphicsContext.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace platform {

BrowserCell::BrowserCell(const QString &title, QWidget *parent) : View(parent), mTitle(title)
{
    // Mouse presses belong to the matrix the cell is in.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BrowserCell::setTitle(const QString &title)
{
    mTitle = title;
    setNeedsDisplay(true);
}

void BrowserCell::setLeaf(bool leaf)
{
    mIsLeaf = leaf;
    setNeedsDisplay(true);
}

void BrowserCell::drawRect(const QRectF &)
{
    GraphicsContext *context = GraphicsContext::current();
    QFont titleFont = font();
    // A font set in points reports a pixelSize() of -1, so the resolved size comes from QFontInfo.
    titleFont.setPixelSize(QFontInfo(font()).pixelSize());
    const QFontMetricsF metrics(titleFont);
    const QColor text = palette().color(QPalette::WindowText);
    // At width 100 the title gets 82 points and ends by x = 86, while the arrow spans 90 to 95; a
    // leaf's title gets 96.
    const qreal arrowRoom = mIsLeaf ? 0.0 : 14.0;
    const QString shown = metrics.elidedText(mTitle, Qt::ElideRight, bounds().width() - 4.0 - arrowRoom);
    context->drawText(shown, QPointF(4.0, (bounds().height() + metrics.ascent() - metrics.descent()) / 2.0), titleFont,
                      text);
    if (mIsLeaf)
        return;
    const QPointF tip(bounds().width() - 5.0, bounds().height() / 2.0);
    BezierPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(-5.0, -4.0));
    arrow.lineTo(tip + QPointF(-5.0, 4.0));
    arrow.closePath();
    context->setFillColor(text);
    context->fillPath(arrow);
}

} // namespace platform
