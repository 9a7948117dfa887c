#pragma once

#include <QPointF>
#include <QVariantMap>

// How a document was last shown: its zoom in per cent (−1 before one is
// known), whether the user chose it, the scale of its picture and the
// scroll position as a ratio of the content. Kept in the bundle beside the
// document ("DocumentProperties.plist") and read back before the document
// is shown; once read, the scroll position stays as read.
class KLDocumentViewState
{
public:
    virtual ~KLDocumentViewState();

    double documentScaleFactor() const { return mDocumentScaleFactor; }
    void setDocumentScaleFactor(double scale) { mDocumentScaleFactor = scale; }
    double zoomRatioInPercentage() const { return mZoomRatioInPercentage; }
    void setZoomRatioInPercentage(double percent) { mZoomRatioInPercentage = percent; }
    bool zoomLocked() const { return mZoomLocked; }
    void setZoomLocked(bool locked) { mZoomLocked = locked; }
    bool customZoomed() const { return mCustomZoomed; }
    void setCustomZoomed(bool custom) { mCustomZoomed = custom; }
    QPointF scrollPointRatio() const { return mScrollPointRatio; }
    // Ignored once the state is locked.
    void setScrollPointRatio(const QPointF &ratio);

protected:
    // The zoom, scroll position, scale and choice as stored.
    QVariantMap storedViewState() const;
    // Takes them from a stored state and locks the scroll position.
    void takeStoredViewState(const QVariantMap &state);

private:
    double mDocumentScaleFactor = 1.0;
    double mZoomRatioInPercentage = -1.0;
    bool mZoomLocked = false;
    bool mCustomZoomed = false;
    QPointF mScrollPointRatio { 0.5, 0.5 };
};
