#pragma once

#include "platform/ui/View.h"

// The view that carries the clip views of one timeline track in the live
// preview. It covers the movie area, draws nothing itself and takes no
// mouse input: clicks go to the views below it.
class KLCustomTrackView : public platform::View
{
public:
    explicit KLCustomTrackView(qint64 trackIndex, QWidget *parent = nullptr) : platform::View(parent), mTrackIndex(trackIndex)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    qint64 trackIndex() const { return mTrackIndex; }

protected:
    // It draws nothing: a picture of a clip on it repaints it without a painter.
    void paintEvent(QPaintEvent *) override {}

private:
    qint64 mTrackIndex;
};
