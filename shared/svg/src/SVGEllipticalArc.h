#pragma once

#include "platform/graphics/BezierPath.h"

#include <QPointF>

// An elliptical arc of path data ("A"), in SVG's endpoint form.
struct SVGEllipticalArc
{
    QPointF radii;
    double xAxisRotation = 0.0; // degrees
    bool largeArc = false;
    bool sweep = false;
    QPointF end;

    // Appends the arc from the path's current point to end as curves of at
    // most a quarter turn each, choosing the centre as SVG does: an end
    // equal to the start adds nothing, a zero radius a straight line, and
    // radii too small to reach the end are scaled up until they do. Angles
    // grow from +x towards +y.
    void appendTo(platform::BezierPath &path) const;
};
