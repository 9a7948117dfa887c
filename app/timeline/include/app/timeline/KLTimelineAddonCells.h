#pragma once

#include "app/timeline/KLMovieTimelineCell.h"

#include <QColor>
#include <QString>

class KLMovieAnimation;
class KLMovieTransitionInstruction;

// The marker of a cut: a line at the cut's start over the clip's strip and
// its sound rows, with the "Cut_Knob" rising above the strip.
class KLMovieCutCell : public KLMovieTimelineCell
{
public:
    static constexpr double kMinWidth = 16;
    static constexpr double kHeadOffset = 16;

    using KLMovieTimelineCell::KLMovieTimelineCell;
    bool spansObjectTimes() const override { return false; }
    void draw(QPainter &painter, const QRectF &visible) override;
};

// The background music: a lilac bar under the whole movie, in the band
// below the first track.
class KLBackGroundMusicCell : public KLMovieTimelineCell
{
public:
    static QColor color();

    using KLMovieTimelineCell::KLMovieTimelineCell;
    bool spansObjectTimes() const override { return false; }
    void draw(QPainter &painter, const QRectF &visible) override;
};

// A bar with a duration label at its right end, hidden when the
// bar is too short for it: what transitions and zoom animations share.
class KLLabelledBarCell : public KLMovieTimelineCell
{
public:
    using KLMovieTimelineCell::KLMovieTimelineCell;
    QString durationText() const;
    bool isDurationShown() const;

protected:
    // What the label shows, in seconds.
    virtual double shownDuration() const;
    void drawLabel(QPainter &painter) const;
};

// A transition between two clips, over the video strips where it plays, in
// the branding colour at half opacity.
class KLMovieTransitionCell : public KLLabelledBarCell
{
public:
    using KLLabelledBarCell::KLLabelledBarCell;
    bool spansObjectTimes() const override { return false; }
    void draw(QPainter &painter, const QRectF &visible) override;

protected:
    // The transition's own length: it has no place of its own on the timeline.
    double shownDuration() const override;
};

// A zoom animation over its clip's strip, in a green-to-blue gradient with
// the zoom icon at its left end.
class KLMovieZoomAnimationCell : public KLLabelledBarCell
{
public:
    static constexpr double kAlpha = 0.95;
    static QColor firstColor();
    static QColor secondColor();

    using KLLabelledBarCell::KLLabelledBarCell;
    void draw(QPainter &painter, const QRectF &visible) override;
};
