#pragma once

#include "shared/movie/KLMovieAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include <QRectF>

// A zoom into a region of the canvas over a span of its clip (type 10).
class KLMovieZoomAnimation : public KLMovieAnimation
{
public:
    KLMovieZoomAnimation() { setType(kKLZoomAnimationObjectType); }

    // The factor (the palette shows it as a percentage).
    double zoomValue() const { return mZoomValue; }
    void setZoomValue(double value) { mZoomValue = value; }
    // 0 zoom in, 1 zoom out.
    quint64 zoomType() const { return mZoomType; }
    void setZoomType(quint64 type) { mZoomType = type; }
    // The region zoomed into, in canvas coordinates.
    QRectF zoomCanvasRect() const { return mZoomCanvasRect; }
    void setZoomCanvasRect(const QRectF &rect) { mZoomCanvasRect = rect; }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
    // A copy zooms as the original does.
    void copyInto(KLTimelineObject &copy) const override;

private:
    double mZoomValue = 0.0;
    quint64 mZoomType = 0;
    QRectF mZoomCanvasRect;
};
