#pragma once

#include "shared/interaction/KLAnnotationObject.h"
#include "shared/interaction/KLGuidelines.h"

#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <vector>

// The process-wide smart guides: while a selection is moved, resized or
// drawn, whether an edge or centre line of the selection meets one of
// another annotation or the centre of the canvas, the guides to draw for
// it, and (for a drag) the move that snaps the selection onto it.
//
// A value snaps when the other annotation's (or the canvas's) value is at
// least the selection's and less than one point above it. Handler type 1 is
// a drag (the manager moves the selection when it snaps); any other type a
// resize-like gesture, for which it only reports guides and ignores, for the
// rest of the gesture, a guide that matched at its first drag event.
//
// Sessions switch guides on with shouldSupportGuidelines(); no session of
// the system does, so the manager stays idle. Main thread only.
class KLGuideLinesManager
{
public:
    static constexpr qint32 kDragHandlerType = 1;

    static KLGuideLinesManager &sharedInstance();
    KLGuideLinesManager(const KLGuideLinesManager &) = delete;
    KLGuideLinesManager &operator=(const KLGuideLinesManager &) = delete;

    // One pass over the other annotations (the first of them, a document's
    // canvas, is never compared) for the selected ones; the canvas test runs
    // for handler types other than 0. True when a guide was found.
    bool createGuidelinesForType(qint32 handlerType, const KLAnnotationObjects &others,
                                 const KLAnnotationObjects &selected, const QRectF &canvasRect);
    bool guidelinesForObjectRect(const QRectF &selection, const QRectF &canvas);
    bool guidelinesIntersectingObject(const KLAnnotationObject &other, const QRectF &reference);
    // 0 ≤ a − b < 1.
    static bool checkValueCoincides(qreal a, qreal b);

    QRectF snapObjectToPoint(const QPointF &offset, const QRectF &rect);
    // Moves every selected annotation that is not locked.
    void moveObjectToPoint(const QPointF &offset);
    // The union of the selected annotations' outlines that have extent; the
    // zero rectangle when none has.
    QRectF selectedObjectPathBounds() const;

    void addGuidelineForType(qint32 type, const QRectF &changeBounds, const QRectF &reference);
    void addGuidelineForType(qint32 type, const QRectF &rect, const QPointF &point);
    // Grows both rectangles by the room a drawn guide needs and adds them to
    // the refresh bounds.
    void updateBounds(QRectF first, QRectF second, qint32 lineType);
    void ignoreLine(qint32 type, const KLAnnotationObject &annotation);
    bool isLineIgnored(qint32 type, const KLAnnotationObject &annotation) const;

    // Set by the resizer, rotator, control-point editor and creators at
    // mouse-down; cleared after the first pass.
    void isFirstResizeDrag(bool flag) { mIsFirstResizeDrag = flag; }
    bool firstResizeDrag() const { return mIsFirstResizeDrag; }

    QRectF refreshBounds() const { return mRefreshBounds; }
    void resetRefreshBounds();
    qreal zoomFactor() const { return mZoomFactor; }
    void setZoomFactor(qreal zoomFactor) { mZoomFactor = zoomFactor; }
    const std::vector<KLGuidelines> &guidelinesArray() const { return mRulerLines; }
    void setGuidelinesArray(std::vector<KLGuidelines> guides) { mRulerLines = std::move(guides); }

    // Clears the first-resize-drag flag, the guides and the ignore list.
    void cleanAllLines();
    // Draws every guide into the current graphics context (document
    // coordinates).
    void drawGuidelines() const;

private:
    KLGuideLinesManager();

    struct IgnoredLine
    {
        qint32 type;
        std::weak_ptr<KLDrawableObject> annotation;
    };

    std::vector<KLGuidelines> mRulerLines;
    QRectF mRefreshBounds;
    bool mIsFirstResizeDrag = false;
    qint32 mIsCanvasGuidelineDrawn = 0;
    qreal mZoomFactor = 1.0;
    KLAnnotationObjects mSelectedObjects;
    qint32 mEventHandlerType = 0;
    QList<IgnoredLine> mIgnoredLinesArray;
    platform::ObserverToken mZoomObserver;
};
