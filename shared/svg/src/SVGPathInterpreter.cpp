#include "SVGPathInterpreter.h"

#include "shared/svg/CSVGRenderer.h"

#include "SVGEllipticalArc.h"
#include "SVGLog.h"
#include "StringEnumerator.h"

platform::BezierPath SVGPathInterpreter::pathFromGroups(const QList<QStringList> &groups)
{
    mPath.removeAllPoints();
    mReflection = QPointF();
    mPrevious = QChar();
    for (const QStringList &group : groups) {
        StringEnumerator strings(group);
        while (const std::optional<QString> string = strings.nextObject()) {
            if (string->isEmpty())
                continue;
            handle(*string, strings);
            mPrevious = string->front();
        }
    }
    return mPath;
}

void SVGPathInterpreter::handle(const QString &command, StringEnumerator &numbers)
{
    const QChar letter = command.front();
    const bool relative = letter.isLower();
    switch (letter.toUpper().unicode()) {
    case 'M':
        moveTo(numbers, relative);
        return;
    case 'L':
        lineTo(numbers, relative);
        return;
    case 'H': {
        const double x = numbers.nextNumber();
        mPath.lineTo(QPointF(relative ? current().x() + x : x, current().y()));
        return;
    }
    case 'V': {
        const double y = numbers.nextNumber();
        mPath.lineTo(QPointF(current().x(), relative ? current().y() + y : y));
        return;
    }
    case 'C':
        curveTo(numbers, relative);
        return;
    case 'S':
        smoothCurveTo(numbers, relative);
        return;
    case 'A':
        arcTo(numbers, relative);
        return;
    case 'Z':
        mPath.closePath();
        return;
    default:
        qCWarning(lcSVG).noquote() << QStringLiteral("Cannot process path of type '%1'").arg(command);
        return;
    }
}

void SVGPathInterpreter::moveTo(StringEnumerator &numbers, bool relative)
{
    QPointF point;
    if (!numbers.nextPoint(&point))
        return;
    mPath.moveTo(relative ? current() + point : point);
    lineTo(numbers, relative);
}

void SVGPathInterpreter::lineTo(StringEnumerator &numbers, bool relative)
{
    QPointF point;
    while (numbers.nextPoint(&point))
        mPath.lineTo(relative ? current() + point : point);
}

void SVGPathInterpreter::curveTo(StringEnumerator &numbers, bool relative)
{
    const QPointF start = current();
    const QPointF p1 = numbers.nextPoint();
    const QPointF p2 = numbers.nextPoint();
    const QPointF p = numbers.nextPoint();
    mRenderer.renderCubicCurveToPath(mPath, relative, p1, p2, p);
    mReflection = relative ? start + p2 : p2;
}

void SVGPathInterpreter::smoothCurveTo(StringEnumerator &numbers, bool relative)
{
    const QPointF start = current();
    const QPointF p2 = numbers.nextPoint();
    const QPointF p = numbers.nextPoint();
    const bool follows = QStringLiteral("CcSs").contains(mPrevious);
    const QPointF reflected = follows ? 2 * start - mReflection : start;
    mRenderer.renderCubicCurveToPath(mPath, relative, relative ? reflected - start : reflected, p2, p);
    mReflection = relative ? start + p2 : p2;
}

void SVGPathInterpreter::arcTo(StringEnumerator &numbers, bool relative)
{
    SVGEllipticalArc arc;
    arc.radii.setX(numbers.nextNumber());
    arc.radii.setY(numbers.nextNumber());
    arc.xAxisRotation = numbers.nextNumber();
    // Any non-zero number sets a flag.
    arc.largeArc = numbers.nextNumber() != 0;
    arc.sweep = numbers.nextNumber() != 0;
    arc.end.setX(numbers.nextNumber());
    arc.end.setY(numbers.nextNumber());
    if (relative)
        arc.end += current();
    arc.appendTo(mPath);
}
