#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QRectF>
#include <QString>
#include <QTransform>

// Further operations on affine transforms: appending coefficients and skews,
// a readable description, the painter's form and the rect mapping the
// editor views use with their canvas transforms.
namespace geometry {

// Appends the transform made of the six coefficients: `transform` then
// applies its old mapping first and `coefficients` after it.
void appendTransformStruct(platform::AffineTransform &transform, const platform::AffineTransform &coefficients);
// Appends a skew along x by `angle` degrees: x' = x + tan(angle)·y.
void skewX(platform::AffineTransform &transform, qreal angle);
// Appends a skew along y by `angle` degrees: y' = tan(angle)·x + y.
void skewY(platform::AffineTransform &transform, qreal angle);
// "[m11, m12, m21, m22, tX, tY]", each number in the C library's %g form.
QString usefulDescription(const platform::AffineTransform &transform);
// The same six numbers as the painter's transform (QPainter, QPainterPath,
// QImage::transformed).
QTransform asCGAffineTransform(const platform::AffineTransform &transform);
// The origin mapped as a point and the size mapped as a vector (no
// translation). Unlike AffineTransform::mapRect this is not the bounding box
// of the mapped corners, and under a flip or rotation the size may be
// negative.
QRectF transformRect(const platform::AffineTransform &transform, const QRectF &rect);
// The text form documents store: m11, m12, m21, m22, tX and tY, each as the
// shortest decimal text that reads back to the same double, joined by ", ".
QString stringRepresentation(const platform::AffineTransform &transform);
// Reads that form: the first four numbers set the matrix and the fifth and
// sixth the translation; fewer than four numbers give the identity, and
// fewer than six no translation.
platform::AffineTransform transformFromStringRepresentation(const QString &text);

} // namespace geometry
