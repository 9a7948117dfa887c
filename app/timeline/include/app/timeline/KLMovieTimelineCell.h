#pragma once

#include <QRectF>

#include <memory>

class KLTimeline;
class KLMovieTimelineObject;
class QPainter;

// A cell of the timeline: the bar of one timeline object in a track, placed
// from the object's real times (the cuts taken out) and drawn by the tracks
// view when it shows. Frames are in the tracks view's coordinates, y down.
// A cell is never narrower than its minimum width. Main thread.
class KLMovieTimelineCell
{
public:
    static constexpr double kMinimumWidth = 4;
    static constexpr double kCornerRadius = 4;
    // Hit codes: nothing, a resize knob, the body.
    enum HitCode { kHitNothing = 0,
                   kHitKnob = 2,
                   kHitBody = 4 };
    // The knobs' part codes.
    enum KnobCode { kLeftKnob = 128,
                    kRightKnob = 8 };
    static constexpr double kKnobWidth = 6;

    explicit KLMovieTimelineCell(std::shared_ptr<KLMovieTimelineObject> object);
    virtual ~KLMovieTimelineCell();
    KLMovieTimelineCell(const KLMovieTimelineCell &) = delete;
    KLMovieTimelineCell &operator=(const KLMovieTimelineCell &) = delete;

    const std::shared_ptr<KLMovieTimelineObject> &representedObject() const { return mObject; }
    QRectF frame() const { return mFrame; }
    void setFrame(const QRectF &frame);
    // The frame of the object's times on the timeline, in a row at y, that high.
    void updateFrame(const KLTimeline &timeline, double y, double height);
    // Whether the frame spans the object's times, so that it follows them
    // in its row when they change (a cut's marker, a transition's bar and the
    // background music's band are placed otherwise).
    virtual bool spansObjectTimes() const { return true; }

    // What lies at the point (tracks view coordinates): a knob at either
    // end, else the body; the part code names the knob.
    HitCode hitTest(const QPointF &point, int *partCode = nullptr) const;

    // Selected cells are framed in the selection colour, unless they draw no frame.
    bool isSelected() const { return mSelected; }
    void setSelected(bool selected) { mSelected = selected; }
    virtual bool drawsSelectionBorder() const { return true; }

    // A hidden cell is neither drawn nor hit (a member a union keeps behind
    // the others); the alpha is the opacity it is drawn with.
    bool isHidden() const { return mHidden; }
    void setIsHidden(bool hidden) { mHidden = hidden; }
    double alpha() const { return mAlpha; }
    void setAlpha(double alpha) { mAlpha = alpha; }
    virtual double defaultAlphaValue() const { return 1.0; }

    // Draws the part of the cell within `visible` (tracks view coordinates).
    virtual void draw(QPainter &painter, const QRectF &visible) = 0;

private:
    std::shared_ptr<KLMovieTimelineObject> mObject;
    QRectF mFrame;
    bool mSelected = false;
    bool mHidden = false;
    double mAlpha = 1.0;
};
