#pragma once

#include "platform/graphics/BezierPath.h"

#include <QString>
#include <QVariantMap>

// The stored form of a path inside annotation documents, and joining paths
// point by point or piece by piece.
//
// The path dictionary:
//   "kElementCount"  the element count as decimal text
//   "kPathElements"  one element dictionary per element, in path order:
//     "kElementType" "0" move, "1" line, "2" curve, "3" close
//     "kPoint1"      move and line: the point; curve: the first control point
//     "kPoint2"      curve: the second control point
//     "kPoint3"      curve: the end point
// Points are texts in the form "{x, y}" (platform::geom::stringFromPoint). A
// close has only its type; a path without elements gives an empty dictionary.
namespace geometry {

inline const QString kElementCount = QStringLiteral("kElementCount");
inline const QString kPathElements = QStringLiteral("kPathElements");
inline const QString kElementType = QStringLiteral("kElementType");
inline const QString kPoint1 = QStringLiteral("kPoint1");
inline const QString kPoint2 = QStringLiteral("kPoint2");
inline const QString kPoint3 = QStringLiteral("kPoint3");

QVariantMap getPathInDictionary(const platform::BezierPath &path);

// One element dictionary's texts: the "kElementType" text and the texts of
// "kPoint1" to "kPoint3" that it has, in that order.
struct StoredPathElement
{
    QString type;
    QStringList points;
};
// The element dictionaries of the path's dictionary, in path order, for
// writers that store them without building the dictionary.
QList<StoredPathElement> storedPathElements(const platform::BezierPath &path);
// The keys of StoredPathElement::points, in their order.
inline const QString kPointKeys[] = { kPoint1, kPoint2, kPoint3 };
// Appends the elements the dictionary describes to `receiver` (which is not
// cleared first). Documents come from outside, so nothing in them is
// trusted: at most "kElementCount" entries are read and never more than the
// list holds; an entry that is not a dictionary, or whose type is not a
// number from 0 to 3, is skipped; a missing or unreadable point reads as (0, 0); a line or curve
// before any move is dropped.
void loadPathWithDictionary(platform::BezierPath &receiver, const QVariantMap &dictionary);

// For every element of `path`, its first point (a close's sub-path start) is
// appended to `receiver` as a line from its current point (the first one
// starts the receiver when it is empty).
void connectPath(platform::BezierPath &receiver, const platform::BezierPath &path);
// Appends the elements of `path`; when `receiver` already has elements, every
// move becomes a line, so the pieces join.
void connectCurvedPath(platform::BezierPath &receiver, const platform::BezierPath &path);

} // namespace geometry
