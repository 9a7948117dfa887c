#pragma once

#include <QPointF>
#include <QStringList>

// Samples cubic curves at evenly spaced parameter values, collecting the
// samples as stored point texts ("{x, y}").
class KLBeizercurvePointGenerator
{
public:
    // `numberOfSegments` steps per curve; fewer than 2 are taken as 2.
    explicit KLBeizercurvePointGenerator(int numberOfSegments);

    // Every sample so far, in order.
    const QStringList &pathPoints() const { return mPathPoints; }
    int numberOfSegments() const { return mNumberOfSegments; }

    // Appends the numberOfSegments() + 1 samples of the cubic, both ends
    // included; a point shared by consecutive curves is stored twice.
    void addCurve(
        const QPointF &point1, const QPointF &controlPoint1, const QPointF &controlPoint2, const QPointF &point2);

private:
    QStringList mPathPoints;
    int mNumberOfSegments;
};
