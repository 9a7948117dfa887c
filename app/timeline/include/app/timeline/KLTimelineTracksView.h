#pragma once

#include "app/timeline/KLMovieTimelineCell.h"
#include "app/timeline/KLTimelineDragFeedback.h"

#include "shared/timeline/KLTimelineTrackLayout.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

// The tracks of the timeline in its scroll view, over the ruler its clip
// view draws: the placeholder tracks' bands, the cells that meet the part
// to draw (only those) and the needle at the player's time. A press or a
// drag in the ruler band (the top of the visible part) reports the place
// under the pointer, and whether the press took the needle by its head. Transparent where nothing is drawn. Qt's coordinates,
// y down: the layout's places, y up from the bottom, are turned here.
class KLTimelineDragAndDropDelegate;
class KLTimelineObject;
class KLTimelineTracksMouseHandler;
class KLTimelineUnionRows;

class KLTimelineTracksView : public QWidget
{
public:
    // The needle's frame and the line within it.
    static constexpr double kNeedleFrameWidth = 22;
    static constexpr double kNeedleWidth = 1;
    static double needleHitOffset() { return (kNeedleFrameWidth - kNeedleWidth) * 0.5; }

    explicit KLTimelineTracksView(QWidget *parent = nullptr);
    ~KLTimelineTracksView() override;

    const QList<KLTimelineTrackLayout::Track> &tracks() const { return mTracks; }
    void setTracks(const QList<KLTimelineTrackLayout::Track> &tracks) { mTracks = tracks; }
    const std::vector<std::unique_ptr<KLMovieTimelineCell>> &cells() const { return mCells; }
    void setCells(std::vector<std::unique_ptr<KLMovieTimelineCell>> cells);
    // The cell that shows the object, or null.
    KLMovieTimelineCell *cellRepresenting(const KLTimelineObject &object) const;
    // The stacks of annotation cells that overlap in a row, drawn over the
    // cells; a press on a union's knob opens its stack window.
    KLTimelineUnionRows &unionRows() { return *mUnionRows; }
    // A layout row (y up) in this view's coordinates.
    QRectF frameOfRow(double x, const KLTimelineTrackLayout::Row &row, double width) const;
    QRectF frameOfTrack(const KLTimelineTrackLayout::Track &track) const;

    double needleX() const { return mNeedleX; }
    QRectF needleFrame() const;
    // Moves the needle's line to x, drawing again only what it leaves and reaches.
    void setNeedleX(double x);

    double rulerHeight() const { return mRulerHeight; }
    void setRulerHeight(double height) { mRulerHeight = height; }
    // A press in the ruler band or a drag after it: x in this view.
    struct RulerEvent
    {
        double x = 0;
        bool press = false;
        // The press was on the needle's head.
        bool onNeedle = false;
    };
    void setRulerHandler(std::function<void(const RulerEvent &event)> handler) { mRulerHandler = std::move(handler); }

    // Presses outside the ruler band, and drops; not owned.
    void setMouseHandler(KLTimelineTracksMouseHandler *handler) { mMouseHandler = handler; }
    void setDragAndDropDelegate(KLTimelineDragAndDropDelegate *delegate);
    const KLTimelineDragFeedback &dragFeedback() const { return mDragFeedback; }
    void setDragFeedback(const KLTimelineDragFeedback &feedback);

    // Draws the tracks and cells that meet `area` (this view's coordinates).
    void drawContent(QPainter &painter, const QRectF &area);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isInRulerBand(const QPointF &point) const;
    // The top of the part the scroll view shows.
    double visibleTop() const;
    void drawNeedle(QPainter &painter, double top, const QRectF &area) const;
    void drawSelection(QPainter &painter, const KLMovieTimelineCell &cell) const;
    void drawDragFeedback(QPainter &painter, const QRectF &area) const;

    QList<KLTimelineTrackLayout::Track> mTracks;
    std::vector<std::unique_ptr<KLMovieTimelineCell>> mCells;
    std::unique_ptr<KLTimelineUnionRows> mUnionRows;
    double mNeedleX = 12;
    double mRulerHeight = 20;
    bool mTrackingRuler = false;
    bool mTrackingNeedle = false;
    bool mTrackingCells = false;
    KLTimelineTracksMouseHandler *mMouseHandler = nullptr;
    KLTimelineDragAndDropDelegate *mDropDelegate = nullptr;
    KLTimelineDragFeedback mDragFeedback;
    std::function<void(const RulerEvent &)> mRulerHandler;
};
