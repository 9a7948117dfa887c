#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

// One point a smooth line's curve passes through. Knots name each other by
// identifier: a knot lists the children its last move made, and a child
// names the knot that made it.
class KLKnotPoint
{
public:
    enum Type : qint64 {
        // Made by the line at the middle of a curve segment.
        kChildKnot = 0,
        // The third and later knots a user places.
        kPlacedKnot = 1,
        // The first two knots a user places.
        kEndKnot = 2,
    };

    using List = QList<std::shared_ptr<KLKnotPoint>>;
    using Table = QHash<QString, std::shared_ptr<KLKnotPoint>>;

    KLKnotPoint() = default;
    KLKnotPoint(QString identifier, qint64 type, const QPointF &point);

    // The knot's key in its line's table: a decimal number as text.
    QString identifier;
    qint64 type = kPlacedKnot;
    // In image coordinates.
    QPointF point;
    // The children the knot's last move made, in curve order.
    QStringList childKnotIdentifiers;
    // The knot whose move made this one; empty for knots not made that way.
    QString parentKnotIdentifier;

    // New knots with the same values, in the same order.
    static List copies(const List &knots);
    // The knots by identifier.
    static Table tableOf(const List &knots);
};
