/*
 * Applies skews to a transform, maps rectangles through it, and converts it to text and back. Both
 * skews build a matrix in the order m11, m12, m21, m22, tX, tY and hand it to one append function.
 * The stored text uses the same order, so its writer and reader must change together, separator
 * included.
 */
#include "shared/geometry/AffineTransformExtensions.h"

#include "platform/foundation/StringValues.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace geometry {

namespace {

qreal tangentOfDegrees(qreal degrees)
{
    return std::tan(degrees * M_PI / 180.0);
}

} // namespace

void appendTransformStruct(platform::AffineTransform &transform, const platform::AffineTransform &coefficients)
{
    transform.appendTransform(coefficients);
}

void skewX(platform::AffineTransform &transform, qreal angle)
{
    // The tangent goes into m21, which makes x shift in proportion to y; 45 degrees gives a factor
    // of about 1.
    appendTransformStruct(transform, { 1.0, 0.0, tangentOfDegrees(angle), 1.0, 0.0, 0.0 });
}

void skewY(platform::AffineTransform &transform, qreal angle)
{
    appendTransformStruct(transform, { 1.0, tangentOfDegrees(angle), 0.0, 1.0, 0.0, 0.0 });
}

QString usefulDescription(const platform::AffineTransform &t)
{
    return QString::asprintf("[%g, %g, %g, %g, %g, %g]", t.m11(), t.m12(), t.m21(), t.m22(), t.tX(), t.tY());
}

QTransform asCGAffineTransform(const platform::AffineTransform &transform)
{
    return transform.toQTransform();
}

QRectF transformRect(const platform::AffineTransform &transform, const QRectF &rect)
{
    const QPointF origin = transform.transformPoint({ rect.x(), rect.y() });
    // Origin and size are mapped separately rather than as four corners, so under a rotation the
    // result is not the bounding box of the turned rect.
    const QSizeF size = transform.transformSize(rect.size());
    return { origin, size };
}

QString stringRepresentation(const platform::AffineTransform &t)
{
    QStringList numbers;
    // The shortest digits that read back to the same double, so storing loses no precision, unlike
    // the %g description above.
    for (const qreal value : { t.m11(), t.m12(), t.m21(), t.m22(), t.tX(), t.tY() })
        numbers.append(QString::number(value, 'g', QLocale::FloatingPointShortest));
    return numbers.join(QStringLiteral(", "));
}

platform::AffineTransform transformFromStringRepresentation(const QString &text)
{
    const QStringList parts = text.split(QStringLiteral(", "));
    if (parts.size() < 4)
        return platform::AffineTransform::identity();
    const auto number = [&](qsizetype index) { return platform::doubleValue(parts.at(index)); };
    // Four or five numbers give a transform without translation; a lone fifth is ignored.
    const bool translated = parts.size() >= 6;
    return { number(0), number(1), number(2), number(3), translated ? number(4) : 0.0, translated ? number(5) : 0.0 };
}

} // namespace geometry
