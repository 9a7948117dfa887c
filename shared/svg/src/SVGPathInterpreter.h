#pragma once

#include "platform/graphics/BezierPath.h"

#include <QChar>
#include <QList>
#include <QPointF>
#include <QStringList>

class CSVGRenderer;
class StringEnumerator;

// Builds the path of path data given as command groups: M m L l H h V v C c
// S s A a Z z, in element coordinates. Each command takes the numbers it
// needs from its group; moveto and lineto take pairs as long as they last,
// the others take one set, and whatever is left over is handled as commands
// of its own, which, like the commands not listed, are logged ("Cannot
// process path of type '…'") and skipped. Cubic curves are added through the
// renderer's renderCubicCurveToPath().
class SVGPathInterpreter
{
public:
    explicit SVGPathInterpreter(CSVGRenderer &renderer) : mRenderer(renderer) {}

    // Throws SVGError ("Could not get next object.") when a curve command
    // lacks a coordinate.
    platform::BezierPath pathFromGroups(const QList<QStringList> &groups);

private:
    void handle(const QString &command, StringEnumerator &numbers);
    void moveTo(StringEnumerator &numbers, bool relative);
    void lineTo(StringEnumerator &numbers, bool relative);
    void curveTo(StringEnumerator &numbers, bool relative);
    void smoothCurveTo(StringEnumerator &numbers, bool relative);
    void arcTo(StringEnumerator &numbers, bool relative);
    QPointF current() const { return mPath.currentPoint(); }

    CSVGRenderer &mRenderer;
    platform::BezierPath mPath;
    QPointF mReflection;
    QChar mPrevious;
};
