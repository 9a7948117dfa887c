/*
 * Builds knot points and derives from a knot list either new, separate knots or a lookup by
 * identifier.
 */
#include "shared/annotations/KLKnotPoint.h"

KLKnotPoint::KLKnotPoint(QString identifier, qint64 type, const QPointF &point)
    : identifier(std::move(identifier)), type(type), point(point)
{
}

KLKnotPoint::List KLKnotPoint::copies(const List &knots)
{
    List copied;
    copied.reserve(knots.size());
    for (const std::shared_ptr<KLKnotPoint> &knot : knots)
        copied.append(std::make_shared<KLKnotPoint>(*knot));
    return copied;
}

KLKnotPoint::Table KLKnotPoint::tableOf(const List &knots)
{
    Table table;
    // The table shares the listed knots, so a change made through it shows in the list.
    for (const std::shared_ptr<KLKnotPoint> &knot : knots)
        table.insert(knot->identifier, knot);
    return table;
}
