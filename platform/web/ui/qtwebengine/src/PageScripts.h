#pragma once

#include "platform/web/WebElement.h"
#include "platform/web/WebPageFacts.h"

#include <QPointF>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform::pagescripts {

// The fixed scripts the views run in the program's own script world: page
// scripts can neither see nor change them, and only numbers the program
// computed are put into them, never text from outside.

// The element under a point of the view: {x, y, width, height, title,
// alts} in page coordinates, or null.
QString elementAtPoint(const QPointF &viewPoint);
std::optional<WebElement> readElement(const QVariant &answer);

// The meta elements among the head's children: [[name, content], …].
QString headMetaElements();
QList<QPair<QString, QString>> readHeadMetaElements(const QVariant &answer);

// The geometry a picture of the page needs: {viewportWidth,
// viewportHeight, documentHeight, scrollX, scrollY}.
QString pageGeometry();
struct PageGeometry
{
    qreal viewportWidth = 0;
    qreal viewportHeight = 0;
    qreal documentHeight = 0;
    QPointF scroll;
};
std::optional<PageGeometry> readPageGeometry(const QVariant &answer);

// Scrolls to the row at once (smooth scrolling set by the page is passed
// over), first hiding every element fixed on the screen when asked, and
// answers the row scrolled to.
QString scrollTo(qreal top, bool hideFixedElements);
// Shows the hidden elements again and scrolls back.
QString restore(const QPointF &scroll);

} // namespace platform::pagescripts
