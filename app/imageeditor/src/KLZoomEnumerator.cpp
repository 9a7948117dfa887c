/*
 * Does the arithmetic for the editor's zoom, with values in percent and the screen's backing scale
 * included. It works out the zoom that fits a canvas, the steps for zooming in and out, the view
 * size for a zoom, and the scroll position to restore.
 */
#include "app/imageeditor/KLZoomEnumerator.h"

#include <algorithm>
#include <cmath>

double KLZoomEnumerator::clamp(double zoom)
{
    return std::clamp(zoom, double(minZoomValue), double(maxZoomValue));
}

double KLZoomEnumerator::fitRatio(const QSizeF &canvas, const QSizeF &available, double backingScale)
{
    if (canvas.width() <= 0 || canvas.height() <= 0)
        return actualZoomValue;
    // The width is tried first and the height takes over if the result is too tall. A 1000 by 500
    // canvas in 800 by 600 at backing scale 2 gets 0.8, a fitted width of 800 and a zoom of 160.
    float scale = float(available.width()) / float(canvas.width());
    if (float(canvas.height()) * scale > float(available.height()))
        scale = float(available.height()) / float(canvas.height());
    // Cutting the width to a whole number keeps the fitted canvas from exceeding the space by a
    // fraction.
    const float fittedWidth = std::floor(float(canvas.width()) * scale);
    return double(fittedWidth) / canvas.width() * backingScale * 100;
}

double KLZoomEnumerator::imageFitAspectRatio(const QSizeF &canvas, const QSizeF &scrollView, double backingScale)
{
    return fitRatio(canvas, QSizeF(scrollView.width() - kFitInset, scrollView.height() - kFitInset), backingScale);
}

double KLZoomEnumerator::oldDocumentZoomToFitRatio(const QSizeF &canvas, const QSizeF &scrollView, double backingScale)
{
    return fitRatio(canvas, scrollView, backingScale);
}

// The limits are tested before the fit, so a fit equal to a limit is reported as that limit.
// Comparisons are exact, and a nearly fitting zoom counts as custom.
KLZoomEnumerator::ZoomState KLZoomEnumerator::zoomState(double zoom, double fitRatio)
{
    if (std::abs(zoom) == minZoomValue)
        return KLEditorZoomStateMinimum;
    if (std::abs(zoom) == maxZoomValue)
        return KLEditorZoomStateMaximum;
    return zoom == fitRatio ? KLEditorZoomStateFit : KLEditorZoomStateCustom;
}

bool KLZoomEnumerator::snapZoomValue(int zoom, double fitRatio)
{
    return std::abs(zoom - std::round(fitRatio)) < kSnapDistance;
}

// Climbs from the lower of fit and actual size to the higher, then to the maximum. A further step
// from the maximum wraps back to the higher one.
double KLZoomEnumerator::stepZoomIn(double current, double fitRatio)
{
    const double low = std::min(fitRatio, actualZoomValue);
    const double high = std::max(fitRatio, actualZoomValue);
    // With a fit at or beyond the maximum, the steps lead to actual size, and a zoom from there up
    // to just below the maximum stays unchanged.
    if (fitRatio >= maxZoomValue)
        return current < actualZoomValue || current == maxZoomValue ? actualZoomValue : current;
    if (current == maxZoomValue)
        return high;
    if (current < low)
        return low;
    if (current < high)
        return high;
    return maxZoomValue;
}

double KLZoomEnumerator::stepZoomOut(double current, double fitRatio)
{
    const double low = std::min(fitRatio, actualZoomValue);
    const double high = std::max(fitRatio, actualZoomValue);
    // Being exactly on a stop must move to the next one down, hence the inclusive comparisons
    // here.
    if (current <= low)
        return minZoomValue;
    if (current <= high)
        return low;
    return high;
}

QSizeF KLZoomEnumerator::editorViewSize(double zoom, const QSizeF &canvas, const QSizeF &scrollView, double backingScale)
{
    const double scale = zoom / (backingScale * 100);
    const QSizeF scaled(canvas.width() * scale, canvas.height() * scale);
    // Each side is decided separately. At scale 1, a 500 by 900 canvas in an 800 by 600 scroll
    // view gives a width of 800 and a height of 900 plus the inset.
    return QSizeF(scaled.width() < scrollView.width() ? scrollView.width() : scaled.width() + kFitInset,
                  scaled.height() < scrollView.height() ? scrollView.height() : scaled.height() + kFitInset);
}

double KLZoomEnumerator::initialZoom(double storedZoom, const QSizeF &canvas, const QSizeF &scrollView,
                                     double backingScale)
{
    const double fit = imageFitAspectRatio(canvas, scrollView, backingScale);
    // A stored zoom that equals the fit without the inset is taken as a wish to fit, and becomes
    // the fit with the inset.
    if (storedZoom == oldDocumentZoomToFitRatio(canvas, scrollView, backingScale))
        storedZoom = fit;
    // With no usable stored zoom the canvas is fitted, but not enlarged past actual size.
    if (storedZoom <= 0)
        return clamp(std::min(fit, actualZoomValue));
    return clamp(storedZoom);
}

QPointF KLZoomEnumerator::scrollPointRatio(const QPointF &visibleCentre, const QSizeF &editorView)
{
    if (editorView.width() <= 0 || editorView.height() <= 0)
        return QPointF(0, 0);
    return QPointF(visibleCentre.x() / editorView.width(), visibleCentre.y() / editorView.height());
}

// Reverses scrollPointRatio() for a view of another size. The centre (300, 200) in 600 by 800 is
// the ratio (0.5, 0.25), which gives (600, 400) in 1200 by 1600.
QPointF KLZoomEnumerator::scrollCentreForRatio(const QPointF &ratio, const QSizeF &editorView)
{
    return QPointF(editorView.width() * ratio.x(), editorView.height() * ratio.y());
}
