#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The timeline's zoom arithmetic. The zoom is one number, the zoom slider's
// value s: the points one second of movie time takes. From it, the visible
// content width Vw (the scroll view's width less the two margins) and the
// movie's play length D come the fit zoom Z = Vw × r ÷ D at which the movie
// fills the share r = 0.8 of the visible width, the actual width A = s × D ÷
// r that the timeline's time range spans, and the content width W, the
// larger of Vw and A. With no movie (D ≤ 0) or no visible width every zoom
// answers 0 rather than dividing by zero.
struct KLTimelineZoom
{
    // The content margin on either side of the tracks.
    static constexpr double kMargins = 24;
    // The edge bands of auto-scrolling and the step of one tick, in points.
    static constexpr double kAutoScrollBand = 40;
    static constexpr double kAutoScrollStep = 2;

    // Vw of a scroll view of that width.
    static double visibleContentWidth(double scrollViewWidth) { return scrollViewWidth - kMargins; }
    static double zoomToFit(double visibleWidth, double duration);
    static double actualWidth(double zoom, double duration);
    static double contentWidth(double zoom, double visibleWidth, double duration);
    // The movie time the content width spans, W × (D ÷ r) ÷ A: what the
    // ruler band covers.
    static double spannedDuration(double zoom, double visibleWidth, double duration);
    // "78.1%": the slider's value with one decimal.
    static QString label(double zoom);
    // The slider's value mirrored in its range, max − value + min.
    static double mirrored(double value, double minimum, double maximum) { return maximum - value + minimum; }

    // The movie time under a pointer at x in a tracks view that wide, given
    // the time convertPoint gives for it: none outside the view, 0 before the
    // start, the movie's length after its end.
    static std::optional<double> timeForPointer(double x, double viewWidth, double timeAtX, double duration);

    // How far an auto-scroll tick moves the visible origin for a pointer at
    // `point` relative to the visible part `visible` (y up): 2 points
    // towards each edge whose 40-point band holds the pointer or that it has
    // passed; a corner scrolls both ways.
    static QPointF autoScrollOffset(const QPointF &point, const QRectF &visible);
};
