/*
 * Finds where the selected objects line up with the canvas centre or with other objects, snaps
 * them there and keeps the guides to draw. Each call to createGuidelinesForType starts a new pass:
 * it clears the old guides, tests the canvas, then tests the other objects one by one. A canvas
 * match sets a bit that suppresses object guides on the same axis for the rest of the pass. The
 * area to repaint is gathered along the way. Ignored lines outlive a pass and are dropped by
 * cleanAllLines.
 */
#include "shared/interaction/KLGuideLinesManager.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLKnob.h"
#include "shared/geometry/BezierPathQuartz.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace geom = platform::geom;

namespace {
// Canvas bits of a pass.
constexpr qint32 kVerticalCanvasGuide = 0x40;
constexpr qint32 kHorizontalCanvasGuide = 0x80;

// The two canvas centre types count as neither vertical nor horizontal here.
bool isVertical(qint32 type)
{
    return type == KLGuidelines::kCentreX || type == KLGuidelines::kMinX || type == KLGuidelines::kMaxX;
}

bool isHorizontal(qint32 type)
{
    return type == KLGuidelines::kCentreY || type == KLGuidelines::kMaxY || type == KLGuidelines::kMinY;
}

// The value of a rectangle a line type compares, made whole where the type
// says so.
qreal lineValue(qint32 type, const QRectF &rect, bool rounded)
{
    // Centres and kMinY come back unrounded whatever the flag says; an unlisted type gives 0.
    switch (type) {
    case KLGuidelines::kCentreX:
        return geom::midX(rect);
    case KLGuidelines::kMinX:
        return rounded ? std::round(geom::minX(rect)) : geom::minX(rect);
    case KLGuidelines::kMaxX:
        return rounded ? std::round(geom::maxX(rect)) : geom::maxX(rect);
    case KLGuidelines::kCentreY:
        return geom::midY(rect);
    case KLGuidelines::kMaxY:
        return rounded ? std::round(geom::maxY(rect)) : geom::maxY(rect);
    case KLGuidelines::kMinY:
        return geom::minY(rect);
    default:
        return 0.0;
    }
}

// The 21 covers the 20 units by which KLGuidelines lets a guide overhang its rectangle, plus one
// to spare. With across = 1 the rectangle gains 4 units on either side of the line, 8 in all.
QRectF grown(const QRectF &rect, qreal along, qreal across, bool vertical)
{
    // along: room at both ends of the line; across: room on either side.
    if (vertical)
        return { rect.x() - 4 * across, rect.y() - (21 + along), rect.width() + 8 * across, rect.height() + 42 + along };
    return { rect.x() - (21 + along), rect.y() - 4 * across, rect.width() + 42 + along, rect.height() + 8 * across };
}
} // namespace

KLGuideLinesManager &KLGuideLinesManager::sharedInstance()
{
    static KLGuideLinesManager manager;
    return manager;
}

KLGuideLinesManager::KLGuideLinesManager()
    : mRefreshBounds(geom::zeroRect())
{
    mZoomObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kZoomValuesDidChange, [this](const platform::Notification &notification) {
            // The zoom arrives as a percentage: 250 becomes 2.5. A notification without the key
            // leaves the factor as it was.
            const QVariant percent = notification.userInfo.value(kZoomFactorKey);
            if (percent.isValid())
                mZoomFactor = percent.toDouble() / 100.0;
        });
}

// The test is one-sided, so the order of arguments matters: 10.4 coincides with 10, but 9.6 and 11
// do not.
bool KLGuideLinesManager::checkValueCoincides(qreal a, qreal b)
{
    const qreal difference = a - b;
    return difference >= 0.0 && difference < 1.0;
}

bool KLGuideLinesManager::createGuidelinesForType(qint32 handlerType, const KLAnnotationObjects &others,
                                                  const KLAnnotationObjects &selected, const QRectF &canvasRect)
{
    mSelectedObjects = selected;
    mEventHandlerType = handlerType;
    // The ignored lines are kept here, because they have to hold across the passes of one resize.
    mRulerLines.clear();
    mRefreshBounds = geom::zeroRect();
    mIsCanvasGuidelineDrawn = 0;

    QRectF selection = selectedObjectPathBounds();
    bool found = false;
    if (handlerType != 0) {
        // Cleared before any comparison, so only a pass of type 0 can record ignored lines.
        mIsFirstResizeDrag = false;
        found = guidelinesForObjectRect(selection, canvasRect);
    }
    if (selection != geom::zeroRect() && others.size() >= 2) {
        // The entry at index 0 is never compared, which is why at least two are required.
        for (qsizetype index = 1; index < others.size(); ++index) {
            const KLAnnotationObject &other = others.at(index);
            if (!other || !other->isSelectable())
                continue;
            if (guidelinesIntersectingObject(other, selection)) {
                found = true;
                // A drag match may have moved the selection, so the next object must be compared
                // with its new position.
                if (handlerType == kDragHandlerType)
                    selection = selectedObjectPathBounds();
            }
        }
    }
    return found;
}

// Compares the centre, low edge and high edge of the selection, in that order, with the canvas
// centre on each axis, and takes the first that coincides. With the canvas centre at x = 400 and
// the selection's centre at 400.6, the objects move by -0.6 and land exactly on it.
bool KLGuideLinesManager::guidelinesForObjectRect(const QRectF &selection, const QRectF &canvas)
{
    const qreal canvasX = geom::midX(canvas);
    const qreal canvasY = geom::midY(canvas);
    const auto match = [](qreal canvasValue, std::initializer_list<qreal> values) -> std::optional<qreal> {
        for (const qreal value : values) {
            if (checkValueCoincides(value, canvasValue))
                return value;
        }
        return std::nullopt;
    };
    bool matched = false;
    if (const std::optional<qreal> x = match(canvasX, { geom::midX(selection), geom::minX(selection), geom::maxX(selection) })) {
        moveObjectToPoint({ canvasX - *x, 0.0 });
        addGuidelineForType(KLGuidelines::kCanvasCentreX, canvas, QPointF());
        // From now on this pass draws no vertical guide for other objects.
        mIsCanvasGuidelineDrawn |= kVerticalCanvasGuide;
        matched = true;
    }
    if (const std::optional<qreal> y = match(canvasY, { geom::midY(selection), geom::minY(selection), geom::maxY(selection) })) {
        moveObjectToPoint({ 0.0, canvasY - *y });
        addGuidelineForType(KLGuidelines::kCanvasCentreY, canvas, QPointF());
        mIsCanvasGuidelineDrawn |= kHorizontalCanvasGuide;
        matched = true;
    }
    // A canvas guide crosses the whole canvas, so all of it needs repainting.
    if (matched)
        mRefreshBounds = canvas;
    return matched;
}

bool KLGuideLinesManager::guidelinesIntersectingObject(const KLAnnotationObject &other, const QRectF &reference)
{
    const platform::BezierPath path = other->transformedPath();
    // An object without a path has no edges to compare.
    if (path.isEmpty())
        return false;
    const QRectF bounds = path.bounds();
    QRectF selection = reference;
    bool found = false;
    // Checks one line type; true when the selection snapped.
    const auto check = [&](qint32 type) {
        // Outer edges are compared as whole numbers but moved by the exact difference. With the
        // other edge at 9.6 and the selection's at 10.4, both round to 10 and match, and the
        // offset is -0.8; unrounded they would not coincide.
        const bool rounded = type == KLGuidelines::kMinX || type == KLGuidelines::kMaxX || type == KLGuidelines::kMaxY;
        if (!checkValueCoincides(lineValue(type, bounds, rounded), lineValue(type, selection, rounded)))
            return false;
        // Recorded before the test below, so a line that already coincides when a resize starts is
        // ignored at once.
        if (mIsFirstResizeDrag)
            ignoreLine(type, other);
        const qint32 canvasBit = isVertical(type) ? kVerticalCanvasGuide : kHorizontalCanvasGuide;
        if (isLineIgnored(type, other) || (mIsCanvasGuidelineDrawn & canvasBit))
            return false;
        const qreal difference = lineValue(type, bounds, false) - lineValue(type, selection, false);
        const QPointF offset = isVertical(type) ? QPointF(difference, 0.0) : QPointF(0.0, difference);
        // The later checks go on from the snapped rectangle.
        selection = snapObjectToPoint(offset, selection);
        addGuidelineForType(type, selection, bounds);
        updateBounds(selection, bounds, type);
        found = true;
        return true;
    };
    const bool centreX = check(KLGuidelines::kCentreX);
    const bool centreY = check(KLGuidelines::kCentreY);
    // Each axis yields at most one guide pair per object: the centre takes precedence, and the
    // second edge is tried only when the first gave nothing.
    if (!centreX && !check(KLGuidelines::kMinX))
        check(KLGuidelines::kMaxX);
    if (!centreY && !check(KLGuidelines::kMaxY))
        check(KLGuidelines::kMinY);
    return found;
}

// Only a drag moves the objects. For other handler types the rectangle comes back unchanged, and
// the guide is shown without a snap.
QRectF KLGuideLinesManager::snapObjectToPoint(const QPointF &offset, const QRectF &rect)
{
    if (offset.isNull() || mEventHandlerType != kDragHandlerType)
        return rect;
    moveObjectToPoint(offset);
    return selectedObjectPathBounds();
}

void KLGuideLinesManager::moveObjectToPoint(const QPointF &offset)
{
    for (const KLAnnotationObject &annotation : std::as_const(mSelectedObjects)) {
        // Locked objects stay put, though they still count towards the selection bounds.
        if (annotation && !annotation->isLocked())
            annotation->moveBy(offset);
    }
}

QRectF KLGuideLinesManager::selectedObjectPathBounds() const
{
    QRectF bounds = geom::zeroRect();
    bool any = false;
    for (const KLAnnotationObject &annotation : mSelectedObjects) {
        if (!annotation)
            continue;
        const platform::BezierPath path = annotation->transformedPath();
        // When no object has a valid path the result stays the zero rectangle, which
        // createGuidelinesForType takes as nothing to compare.
        if (!geometry::isValidOpenPath(path))
            continue;
        bounds = any ? bounds.united(path.bounds()) : path.bounds();
        any = true;
    }
    return bounds;
}

// Adds two guides on the same line, one spanning the selection and one spanning the other object,
// both placed at the other object's coordinate.
void KLGuideLinesManager::addGuidelineForType(qint32 type, const QRectF &changeBounds, const QRectF &reference)
{
    const qreal value = lineValue(type, reference, false);
    const QPointF point = isVertical(type) ? QPointF(value, 0.0) : QPointF(0.0, value);
    addGuidelineForType(type, changeBounds, point);
    addGuidelineForType(type, reference, point);
}

void KLGuideLinesManager::addGuidelineForType(qint32 type, const QRectF &rect, const QPointF &point)
{
    KLGuidelines guide;
    guide.setObjectPoint(point);
    guide.setObjectSize(rect.size());
    guide.setObjectBounds(rect);
    guide.setLineType(type);
    const bool canvas = type == KLGuidelines::kCanvasCentreX || type == KLGuidelines::kCanvasCentreY;
    guide.setLineColor(canvas ? QColor::fromRgbF(1, 1, 0) : QColor::fromRgbF(0, 1, 1));
    // Thinner when zoomed in, never thicker than 1 when zoomed out: a zoom of 2 gives 0.5, a zoom
    // of 0.5 gives 1.
    guide.setLineWidth(1.0 / std::max(1.0, mZoomFactor));
    mRulerLines.push_back(guide);
}

void KLGuideLinesManager::updateBounds(QRectF first, QRectF second, qint32 lineType)
{
    // Margins grow as the view zooms out: at a zoom of 0.5, k is 2 and each side of the line gets
    // 8 units.
    const qreal k = 1.0 / mZoomFactor;
    if (isVertical(lineType) || isHorizontal(lineType)) {
        first = grown(first, k, k, isVertical(lineType));
        second = grown(second, k, k, isVertical(lineType));
    }
    mRefreshBounds = UnionOfTwoRects(UnionOfTwoRects(mRefreshBounds, first), second);
}

void KLGuideLinesManager::ignoreLine(qint32 type, const KLAnnotationObject &annotation)
{
    mIgnoredLinesArray.append({ type, annotation });
}

bool KLGuideLinesManager::isLineIgnored(qint32 type, const KLAnnotationObject &annotation) const
{
    // A drag takes no notice of the ignored lines.
    if (mEventHandlerType == kDragHandlerType)
        return false;
    return std::any_of(mIgnoredLinesArray.cbegin(), mIgnoredLinesArray.cend(), [&](const IgnoredLine &line) {
        // The annotation is held weakly, so an entry whose object has gone matches no living one.
        return line.type == type && line.annotation.lock() == annotation;
    });
}

void KLGuideLinesManager::resetRefreshBounds()
{
    mRefreshBounds = geom::zeroRect();
}

void KLGuideLinesManager::cleanAllLines()
{
    // The refresh bounds survive this call, so the area of the removed guides can still be
    // repainted before resetRefreshBounds.
    mIsFirstResizeDrag = false;
    mRulerLines.clear();
    mIgnoredLinesArray.clear();
}

void KLGuideLinesManager::drawGuidelines() const
{
    for (const KLGuidelines &guide : mRulerLines)
        guide.drawLine();
}
