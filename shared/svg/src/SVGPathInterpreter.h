#pragma once

#include "platform/graphics/BezierPath.h"

#include <QChar>
#include <QPointF>
#include <QStringView>

class CSVGRenderer;
class SVGPathDataScanner;

// Builds the path of path data (M m L l H h V v C c S s A a Z z), in
// element coordinates, reading the data's text once. Each command takes the
// numbers it needs from those that follow it up to the next command letter;
// moveto and lineto take pairs as long as they last, the others take one
// set, and whatever is left over is handled as commands of its own, which,
// like the commands not listed, are logged ("Cannot process path of type
// '…'") and skipped. Numbers before the first command letter are dropped.
// Cubic curves are added through the renderer's renderCubicCurveToPath().
class SVGPathInterpreter
{
public:
    explicit SVGPathInterpreter(CSVGRenderer &renderer) : mRenderer(renderer) {}

    // Throws SVGError ("Could not get next object.") when a curve command
    // lacks a coordinate.
    platform::BezierPath pathFromData(QStringView data);

private:
    void handle(QStringView command, SVGPathDataScanner &numbers);
    void moveTo(SVGPathDataScanner &numbers, bool relative);
    void lineTo(SVGPathDataScanner &numbers, bool relative);
    void curveTo(SVGPathDataScanner &numbers, bool relative);
    void smoothCurveTo(SVGPathDataScanner &numbers, bool relative);
    void arcTo(SVGPathDataScanner &numbers, bool relative);
    QPointF current() const { return mPath.currentPoint(); }

    CSVGRenderer &mRenderer;
    platform::BezierPath mPath;
    QPointF mReflection;
    QChar mPrevious;
};
