#pragma once

#include "app/timeline/KLMovieTimelineCell.h"

#include "platform/foundation/NotificationCenter.h"
#include "shared/ui/QFStackWindowControllerDelegate.h"

#include <QList>
#include <QPointF>

#include <functional>
#include <map>
#include <memory>

class KLMovieTimelineObject;
class QFStackWindowController;

// A group of annotation cells that overlap on one row, shown as a stack:
// without a member brought to the front the two members of the highest
// order numbers show, the lower one at full height and the other at 60 % of
// it; with one brought to the front only that one shows. When more than two
// overlap, or one was brought to the front, a blue border and a knob above
// the union offer the stack window, which lists every member as an icon; the
// member chosen there comes to the front and becomes the selection.
//
// The union lies over its members with the union of their frames and
// represents no timeline object. It does not own its members; the tracks
// view does. Main thread.
class KLTimelineUnionCell : public KLMovieTimelineCell, public QFStackWindowControllerDelegate
{
public:
    static constexpr double kFrontHeightStep = 0.4;
    static constexpr double kEditingAlpha = 0.7;
    // The members beyond which the knob is offered, with a member in front.
    static constexpr int kMoreOptionShowStateCellCount = 1;
    static constexpr double kKnobSize = 10;
    static constexpr double kStackWindowGap = 20;

    KLTimelineUnionCell();
    ~KLTimelineUnionCell() override;

    // The height a member at the front receives.
    double actualCellHeight() const { return mActualCellHeight; }
    void setActualCellHeight(double height) { mActualCellHeight = height; }
    // Told the member chosen in the stack window, to select it alone.
    void setSelectionHandler(std::function<void(KLMovieTimelineCell &)> handler) { mSelectionHandler = std::move(handler); }
    // Turns a point of the tracks view into global Qt coordinates, for the stack window.
    void setGlobalMapper(std::function<QPointF(const QPointF &)> mapper) { mGlobalMapper = std::move(mapper); }

    // Lays the union out again whenever the member's object changes its times.
    void addCell(KLMovieTimelineCell *cell, quint64 order);
    void removeCell(KLMovieTimelineCell *cell);
    void removeCellWithRepresentedObject(const KLMovieTimelineObject *object);
    bool containsCell(const KLMovieTimelineCell *cell) const;
    bool containsCellRepresentingObject(const KLMovieTimelineObject *object) const;
    // Whether the cell's start or end lies within another member's span.
    bool cellBelongsToUnion(const KLMovieTimelineCell &cell) const;
    // The members in ascending order.
    QList<KLMovieTimelineCell *> allCells() const;
    const std::map<quint64, KLMovieTimelineCell *> &orderedCells() const { return mCells; }
    quint64 orderOf(const KLMovieTimelineCell *cell) const;
    KLMovieTimelineCell *selectedCell() const { return mActiveCell; }
    bool isEmpty() const { return mCells.empty(); }

    // The layout: the frame, the knob's state and each member's visibility,
    // alpha and height.
    void construct();
    bool isEditing() const { return mIsEditing; }
    void beginEditing();
    void endEditing();
    bool moreOptionsState() const { return mMoreOptionsState; }
    // Whether the border and knob show.
    bool isContentShown() const { return mMoreOptionsState && !mIsEditing; }
    void activateAnnotationCell(KLMovieTimelineCell *cell, bool activate);

    // Opens the stack window (three members or more), or closes an open one.
    void showMoreOptions();
    void closeMoreOptions();
    QFStackWindowController *stackWindow() const { return mStackWindow.get(); }
    void didSelectStackElement(const std::shared_ptr<QFStackElement> &element) override;

    QRectF boundsWithoutSelection() const;
    // Above the union's top edge, from its middle (tracks view coordinates).
    QRectF knobRect() const;
    bool knobContains(const QPointF &point) const;

    void draw(QPainter &painter, const QRectF &visible) override;

private:
    void layoutMember(KLMovieTimelineCell &cell, bool inFront, int frontIndex);
    static void setHeight(KLMovieTimelineCell &cell, double height);

    std::map<quint64, KLMovieTimelineCell *> mCells;
    std::map<const KLMovieTimelineCell *, platform::ObserverToken> mObservers;
    KLMovieTimelineCell *mActiveCell = nullptr;
    bool mIsEditing = false;
    bool mMoreOptionsState = false;
    double mActualCellHeight = 0;
    std::unique_ptr<QFStackWindowController> mStackWindow;
    std::unique_ptr<QFStackWindowController> mClosingWindow;
    std::function<void(KLMovieTimelineCell &)> mSelectionHandler;
    std::function<QPointF(const QPointF &)> mGlobalMapper;
};
