#pragma once

#include "platform/ui/View.h"

// The view that carries the clip views of one timeline track in the live
// preview. It covers the movie area, draws nothing itself and takes no
// mouse input: clicks go to the views below it.
//
// Qt draws it only where its clip views draw (its mask), and where all of
// them cover it opaquely it hides the tracks below: a picture of a clip on
// a higher track is not drawn over by the clips under it first.
class KLCustomTrackView : public platform::View
{
public:
    explicit KLCustomTrackView(qint64 trackIndex, QWidget *parent = nullptr);

    qint64 trackIndex() const { return mTrackIndex; }
    // Its clip views' masks or opaqueness changed, or one came, went, moved or was shown or hidden,
    // or the track's size changed.
    void updateCoverage();

protected:
    // It draws nothing: a picture of a clip on it repaints it without a painter.
    void paintEvent(QPaintEvent *) override {}
    void childEvent(QChildEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 mTrackIndex;
};
