/*
 * Draws the label's text cut with an ellipsis at the right when it is wider than the contents
 * rectangle, measured at each paint; text() keeps the full string.
 */
#include "app/topbar/KLTopBarTitle.h"

#include <QPainter>
#include <QStyle>

KLTopBarTitle::KLTopBarTitle(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setContentsMargins(kGap, 0, kGap, 0);
}

QString KLTopBarTitle::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void KLTopBarTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
