#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Rectangle helpers in model coordinates (y grows upwards, origin bottom-left).
//
// A rect is an origin (x, y) and a size (width, height): minX = x,
// maxX = x + width, minY = y, maxY = y + height. Nothing here normalises a
// rect with a negative size unless its name says so (standardized()); use
// these helpers rather than QRectF::top()/bottom()/left()/right(), whose
// names assume y grows downwards, and rather than QRectF::united(),
// intersected() and contains(), whose edge rules differ.
namespace platform::geom {

inline qreal minX(const QRectF &r)
{
    return r.x();
}
inline qreal midX(const QRectF &r)
{
    return r.x() + r.width() * 0.5;
}
inline qreal maxX(const QRectF &r)
{
    return r.x() + r.width();
}
inline qreal minY(const QRectF &r)
{
    return r.y();
}
inline qreal midY(const QRectF &r)
{
    return r.y() + r.height() * 0.5;
}
inline qreal maxY(const QRectF &r)
{
    return r.y() + r.height();
}
inline qreal width(const QRectF &r)
{
    return r.width();
}
inline qreal height(const QRectF &r)
{
    return r.height();
}
inline QPointF origin(const QRectF &r)
{
    return { r.x(), r.y() };
}
inline QPointF center(const QRectF &r)
{
    return { midX(r), midY(r) };
}

// The zero rect: origin (0, 0), size 0 × 0. It is what the operations below
// answer when there is no result (no intersection, an empty integral rect).
inline QRectF zeroRect()
{
    return {};
}

// A rect with no area: a width or a height of zero or less.
inline bool isEmpty(const QRectF &r)
{
    return !(r.width() > 0.0 && r.height() > 0.0);
}

// The same area with a non-negative width and height.
QRectF standardized(const QRectF &r);

// Moves each edge inwards by dx (left and right) and dy (bottom and top);
// negative values grow the rect.
QRectF inset(const QRectF &r, qreal dx, qreal dy);
QRectF offset(const QRectF &r, qreal dx, qreal dy);

// The smallest rect with integral edges containing `r`; the zero rect when
// `r` is empty.
QRectF integral(const QRectF &r);

// The smallest rect containing both; an empty rect takes no part, and two
// empty rects give the zero rect.
QRectF unionRect(const QRectF &a, const QRectF &b);

// The shared area; the zero rect when the rects do not overlap (touching
// edges do not overlap) or one of them is empty.
QRectF intersection(const QRectF &a, const QRectF &b);
bool intersects(const QRectF &a, const QRectF &b);

// Points on the min edges are inside, points on the max edges are outside;
// an empty rect contains no point.
bool containsPoint(const QRectF &r, const QPointF &p);

// Whether `inner` is not empty and lies wholly within `outer` (shared edges
// allowed).
bool containsRect(const QRectF &outer, const QRectF &inner);

enum class RectEdge { MinX,
                      MinY,
                      MaxX,
                      MaxY };

struct RectDivision
{
    QRectF slice;
    QRectF remainder;
};

// Cuts a slice `amount` thick off `r` at `edge`; the rest is the remainder.
// The amount is limited to 0 … the rect's extent along that axis, so the
// slice or the remainder may have zero thickness. An empty rect gives two
// zero rects.
RectDivision divide(const QRectF &r, qreal amount, RectEdge edge);

// The text form of a point stored in documents: "{x, y}", each number with
// the fewest digits that read back exactly ("{12.5, 40}").
QString stringFromPoint(const QPointF &p);
// Reads the first two numbers of the text as x and y, whatever surrounds
// them: "{12.5, 40}", "12.5 40". A missing y reads as 0, a text without a
// number as the zero point; "nan", "inf" and numbers beyond the range of a
// double read as 0.
QPointF pointFromString(const QString &text);

// The same text form for a size, "{width, height}" ("{1440, 900}"), which
// summaries store.
inline QString stringFromSize(const QSizeF &s)
{
    return stringFromPoint({ s.width(), s.height() });
}
inline QSizeF sizeFromString(const QString &text)
{
    const QPointF p = pointFromString(text);
    return { p.x(), p.y() };
}

// The text form of a rect: origin and size, "{{x, y}, {width, height}}".
QString stringFromRect(const QRectF &r);
// Reads the first four numbers of the text as x, y, width and height,
// missing ones as 0, as pointFromString() reads its two.
QRectF rectFromString(const QString &text);

} // namespace platform::geom
