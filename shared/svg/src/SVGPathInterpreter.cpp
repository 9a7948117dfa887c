/*
 * Turns the letters and numbers of path data into calls on one path. pathFromData() resets the
 * state, then hands each element the scanner answers to handle(), which draws its operands from
 * that same scanner, so the loop goes on after whatever a command used up. Relative operands are
 * offset by the path's current point, except for those of cubic curves, which are passed on with
 * the relative flag. The last control point and the previous command letter outlive a command,
 * because a smooth curve needs both.
 */
#include "SVGPathInterpreter.h"

#include "shared/svg/CSVGRenderer.h"
#include "shared/svg/SVGError.h"

#include "SVGEllipticalArc.h"
#include "SVGLog.h"
#include "SVGPathDataScanner.h"
#include "SVGScanner.h"

namespace {

// An operand's number at single precision; a letter reads 0.
double numberOf(std::optional<QStringView> operand)
{
    return operand ? SVGScanner::leadingFloat(*operand) : 0.0;
}

double nextNumber(SVGPathDataScanner &numbers)
{
    return numberOf(numbers.nextOperand());
}

// The next two operands as a point, when both exist (a single one left is
// used up and false answered).
bool nextPoint(SVGPathDataScanner &numbers, QPointF *point)
{
    const std::optional<QStringView> x = numbers.nextOperand();
    const std::optional<QStringView> y = numbers.nextOperand();
    if (!x || !y)
        return false;
    *point = QPointF(numberOf(x), numberOf(y));
    return true;
}

// The same, throwing SVGError when either is missing.
QPointF nextPoint(SVGPathDataScanner &numbers)
{
    QPointF point;
    if (!nextPoint(numbers, &point))
        throw SVGError(kSVGCouldNotGetNextObject);
    return point;
}

} // namespace

platform::BezierPath SVGPathInterpreter::pathFromData(QStringView data)
{
    // A curve command that throws leaves mPath partly built, so each call must start from cleared
    // state.
    mPath.removeAllPoints();
    mReflection = QPointF();
    mPrevious = QChar();
    SVGPathDataScanner scanner(data);
    scanner.skipToCommand();
    while (const std::optional<QStringView> element = scanner.next()) {
        handle(*element, scanner);
        // Set only after the command has run: while it is handled, mPrevious still holds the
        // letter before it.
        mPrevious = element->front();
    }
    return mPath;
}

void SVGPathInterpreter::handle(QStringView command, SVGPathDataScanner &numbers)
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
    // From (10, 20), "h 5" draws to (15, 20) and "H 5" to (5, 20); a missing number counts as 0.
    case 'H': {
        const double x = nextNumber(numbers);
        mPath.lineTo(QPointF(relative ? current().x() + x : x, current().y()));
        return;
    }
    case 'V': {
        const double y = nextNumber(numbers);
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
        qCWarning(lcSVG).noquote() << QStringLiteral("Cannot process path of type '%1'").arg(command.toString());
        return;
    }
}

void SVGPathInterpreter::moveTo(SVGPathDataScanner &numbers, bool relative)
{
    QPointF point;
    if (!nextPoint(numbers, &point))
        return;
    mPath.moveTo(relative ? current() + point : point);
    lineTo(numbers, relative);
}

// current() is read again for each pair, so relative pairs add up: from (10, 10), "l 5 0 0 5"
// passes (15, 10) and ends at (15, 15).
void SVGPathInterpreter::lineTo(SVGPathDataScanner &numbers, bool relative)
{
    QPointF point;
    while (nextPoint(numbers, &point))
        mPath.lineTo(relative ? current() + point : point);
}

void SVGPathInterpreter::curveTo(SVGPathDataScanner &numbers, bool relative)
{
    // Taken before the curve is added, which moves the current point; relative control points
    // count from the curve's start.
    const QPointF start = current();
    const QPointF p1 = nextPoint(numbers);
    const QPointF p2 = nextPoint(numbers);
    const QPointF p = nextPoint(numbers);
    mRenderer.renderCubicCurveToPath(mPath, relative, p1, p2, p);
    mReflection = relative ? start + p2 : p2;
}

void SVGPathInterpreter::smoothCurveTo(SVGPathDataScanner &numbers, bool relative)
{
    const QPointF start = current();
    const QPointF p2 = nextPoint(numbers);
    const QPointF p = nextPoint(numbers);
    const bool follows = QStringView(u"CcSs").contains(mPrevious);
    // The last control point mirrored through the start: with start (10, 10) and mReflection (8,
    // 6) it is (12, 14). After anything but a cubic curve mReflection is stale, and the start
    // itself serves.
    const QPointF reflected = follows ? 2 * start - mReflection : start;
    // mReflection is held in absolute coordinates, so a relative curve needs the start taken off
    // again: (12, 14) becomes (2, 4).
    mRenderer.renderCubicCurveToPath(mPath, relative, relative ? reflected - start : reflected, p2, p);
    mReflection = relative ? start + p2 : p2;
}

void SVGPathInterpreter::arcTo(SVGPathDataScanner &numbers, bool relative)
{
    // Unlike in the curve commands, a missing operand here reads 0 instead of throwing.
    SVGEllipticalArc arc;
    arc.radii.setX(nextNumber(numbers));
    arc.radii.setY(nextNumber(numbers));
    arc.xAxisRotation = nextNumber(numbers);
    // A flag is "0" or "1"; any other number sets it unless it is zero.
    arc.largeArc = numberOf(numbers.nextFlag()) != 0;
    arc.sweep = numberOf(numbers.nextFlag()) != 0;
    arc.end.setX(nextNumber(numbers));
    arc.end.setY(nextNumber(numbers));
    if (relative)
        arc.end += current();
    arc.appendTo(mPath);
}
