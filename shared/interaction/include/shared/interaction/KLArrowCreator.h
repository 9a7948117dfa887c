#pragma once

#include "shared/interaction/KLBaseCreator.h"

#include "platform/graphics/BezierPath.h"

#include <optional>

class KLKnotPoint;

// Draws arrows, in the way the arrow panel's "kArrowKey" holds at every
// mouse-down: 2 a straight arrow clicked corner by corner with a rubber
// segment to the pointer (Shift makes it level or upright); 11 a curved
// arrow dragged from its first knot, the second knot following the drag;
// 12 a curved arrow clicked knot by knot, a rubber knot following the
// pointer; 13 the styled arrow dragged from its end to its tip, at least 30
// screen points long; any other style a curved arrow clicked knot by knot.
// The clicked ways end with a double click. A creation without extent, a
// curved arrow of one knot, or a styled arrow while no document is active,
// makes no annotation. Escape, another style in
// the panel (style 2) or the creator leaving the stack drop a creation and
// switch undo registration on again.
class KLArrowCreator : public KLBaseCreator
{
public:
    qint32 arrowStyle() const { return mArrowStyle; }
    void setArrowStyle(qint32 style) { mArrowStyle = style; }
    // The corner path of a clicked straight arrow while it is built.
    const std::optional<platform::BezierPath> &arrowPath() const { return mArrowPath; }
    void setArrowPath(const std::optional<platform::BezierPath> &path) { mArrowPath = path; }
    // Ends a creation: registration on again, the tool's cursor, nothing
    // pending.
    void terminateArrowCreation();
    // The rubber segment of a clicked straight arrow to the point.
    void appendPathForCornerArrowAtPoint(const QPointF &point, const platform::Event &event);

    bool needsSpaceDrag() override;
    void drawPendingObject() override;
    void drawSelectedState() override;
    std::optional<QCursor> cursor() const override;
    void cleanupCreation() override;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;

private:
    qint32 panelArrowStyle() const;
    // A new arrow of the style with the panel's settings; stays pending.
    void startArrow(const QVariantMap &properties, const std::optional<QVariantMap> &shadow);
    void clickStraightArrow(const platform::Event &event, bool started);
    void clickCurvedArrow(const platform::Event &event);
    // The first movement of a curved arrow adds a knot, later ones move it.
    void followWithKnot(const QPointF &point);
    void finishDraggedCurve();
    void finishStyledArrow();
    // Adds what terminateArrowCreation() leaves when it has extent; reports a
    // dummy otherwise.
    void addIfItHasExtent(const KLAnnotationObject &arrow);

    qint32 mArrowStyle = 0;
    std::optional<platform::BezierPath> mArrowPath;
    std::shared_ptr<KLKnotPoint> mPrevKnotPoint;
};
