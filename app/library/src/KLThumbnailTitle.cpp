/*
 * Splits a document name into at most two lines for a given font and width, wrapping the first and
 * shortening the second from its left so that the end of the name stays readable.
 */
#include "app/library/KLThumbnailTitle.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

QStringList KLThumbnailTitle::lines(const QString &name, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    if (name.isEmpty() || metrics.horizontalAdvance(name) <= width)
        return { name };
    QTextLayout layout(name, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    // At least one character, so that a width too narrow for any still moves on.
    const qsizetype split = std::max<qsizetype>(first.textLength(), 1);
    layout.endLayout();
    const QString rest = name.mid(split).trimmed();
    const QString firstLine = name.left(split).trimmed();
    if (rest.isEmpty())
        return { firstLine };
    return { firstLine, metrics.elidedText(rest, Qt::ElideLeft, width) };
}
