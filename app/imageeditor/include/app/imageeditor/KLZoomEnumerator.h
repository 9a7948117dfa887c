#pragma once

#include <QPointF>
#include <QSizeF>

// The editor's zoom, in percent (100 = one image pixel per device pixel),
// and the arithmetic around it: the fit ratio, the states, the step rules of
// the buttons beside the slider, the slider's snapping to fit, the editor
// view's size for a zoom, the initial zoom of a document and the scroll
// position stored as a ratio. Pure functions; the view controller applies
// their results.
class KLZoomEnumerator
{
public:
    enum ZoomState : int { KLEditorZoomStateMinimum = 0,
                           KLEditorZoomStateFit = 1,
                           KLEditorZoomStateMaximum = 2,
                           KLEditorZoomStateCustom = 3 };

    static constexpr int minZoomValue = 12;
    static constexpr int maxZoomValue = 800;
    static constexpr double actualZoomValue = 100;
    // What the menu's zoom in and out add and take away.
    static constexpr double kMenuZoomStep = 15;
    // The inset around a fitted canvas, and the margin of a canvas larger
    // than the scroll view.
    static constexpr double kFitInset = 20;
    // The slider snaps to fit below this distance.
    static constexpr int kSnapDistance = 8;

    double currentZoomValue() const { return mCurrentZoomValue; }
    // Clamped to the range.
    void setCurrentZoomValue(double zoom) { mCurrentZoomValue = clamp(zoom); }
    double zoomToFitRatio() const { return mZoomToFitRatio; }
    void setZoomToFitRatio(double ratio) { mZoomToFitRatio = ratio; }

    static double clamp(double zoom);
    // The canvas fitted into the scroll view less the inset, in percent of
    // device pixels: floor(w × s) ÷ w × backing × 100, s the aspect-fit
    // scale, in single precision.
    static double imageFitAspectRatio(const QSizeF &canvas, const QSizeF &scrollView, double backingScale);
    // The same without the inset: how documents stored a fit zoom before.
    static double oldDocumentZoomToFitRatio(const QSizeF &canvas, const QSizeF &scrollView, double backingScale);
    static ZoomState zoomState(double zoom, double fitRatio);
    static bool snapZoomValue(int zoom, double fitRatio);
    static double stepZoomIn(double current, double fitRatio);
    static double stepZoomOut(double current, double fitRatio);
    static double menuZoomIn(double current) { return clamp(current + kMenuZoomStep); }
    static double menuZoomOut(double current) { return clamp(current - kMenuZoomStep); }
    // The editor view's size: the scroll view's in a dimension where the
    // scaled canvas fits, else the scaled canvas plus 20.
    static QSizeF editorViewSize(double zoom, const QSizeF &canvas, const QSizeF &scrollView, double backingScale);
    // The zoom a document opens at: its stored zoom (a fit stored the old way
    // becomes today's fit), or fit but never above 100 for none (≤ 0).
    static double initialZoom(double storedZoom, const QSizeF &canvas, const QSizeF &scrollView, double backingScale);
    // The visible centre as a ratio of the editor view's size, and back.
    static QPointF scrollPointRatio(const QPointF &visibleCentre, const QSizeF &editorView);
    static QPointF scrollCentreForRatio(const QPointF &ratio, const QSizeF &editorView);

private:
    static double fitRatio(const QSizeF &canvas, const QSizeF &available, double backingScale);

    double mCurrentZoomValue = 0;
    double mZoomToFitRatio = 0;
};
