#pragma once

#include "shared/interaction/KLBaseCreator.h"

#include "platform/graphics/BezierPath.h"

#include <optional>

class KLLineObject;

// Draws lines, of the type the line panel's "kLineTypeKey" holds at every
// mouse-down: 0 a straight line and 3, 4, 5 the curly, round and square
// braces by dragging from start to end (Shift keeps the end level with the
// start or upright above it); 1 a sharp-cornered and 2 a smoothly cornered
// line by clicking
// their points, with a rubber segment to the pointer between clicks (Shift
// makes a sharp one's segment level or upright), finished by a double click.
// Escape, another line type in the panel or the creator leaving the stack
// drop a clicked line. A line without extent, or a dragged one of exactly
// 1 × 1, makes no annotation; types outside 0 to 5 make nothing.
class KLLineCreator : public KLBaseCreator
{
public:
    // The path of a clicked line while it is built; none otherwise.
    const std::optional<platform::BezierPath> &linePath() const { return mPath; }
    void setLinePath(const std::optional<platform::BezierPath> &path) { mPath = path; }
    // Ends the clicked path without its rubber segment and hands it to the
    // pending line (an empty one when it has no extent).
    void terminateLineCreation();
    // A double click: ends the clicked line and adds it when it has extent.
    void endPathCreation();
    // The rubber segment of a clicked line to the point.
    void appendPathForCornerLineAtPoint(const QPointF &point, const platform::Event &event);
    // The smooth step to the point: the corner before it gets a tangent of
    // 20 points to either side, the new segment none until the next point.
    void curvePathToPoint(const QPointF &point);

    bool needsSpaceDrag() override;
    void drawSelectedState() override;
    std::optional<QCursor> cursor() const override;
    void cleanupCreation() override;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;

private:
    bool isClickedType() const;
    qint32 panelLineType() const;
    std::shared_ptr<KLLineObject> pendingLine() const;
    // A new line of the type on the session's surfaces; null for the types
    // that make none.
    std::shared_ptr<KLLineObject> lineOfType(qint32 type) const;
    void startLine(const QVariantMap &properties, const std::optional<QVariantMap> &shadow);
    // A click of a line under way: adds a point.
    void continueLine();
    void dragLine(const platform::Event &event);
    void finishDraggedLine();

    qint32 mLineType = 0;
    std::optional<platform::BezierPath> mPath;
};
