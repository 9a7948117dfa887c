/*
 * Draws the timeline's ruler along the top of the view: a black band, a tick and time label every
 * few seconds, and extra ticks at fifths of a second when there is room. drawRect places the band
 * over the document and has the marks drawn once there is a document and a positive zoom;
 * labelStep and timeStringForTime choose their spacing and text. mZoomValue is the width of one
 * second in points, and y grows upwards.
 */
#include "app/timeline/KLTimelineClipView.h"

#include "shared/timeline/KLTimeline.h"
#include "shared/ui/KLStringDrawing.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/GraphicsContext.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr double kMargin = KLTimeline::kTimelineContentMargin;
constexpr double kSecondTickHeight = 10;
constexpr double kLabelOffsetX = 5;
constexpr double kLabelOffsetY = 3;
// Fifth-of-a-second ticks only while they stand further apart than this.
constexpr double kFifthTickMinimumSpacing = 4;

// Rounded to single precision, as the ruler's steps are.
double single(double value)
{
    const volatile float rounded = float(value);
    return rounded;
}

} // namespace

KLTimelineClipView::KLTimelineClipView(QWidget *parent) : View(parent), mRulerHeight(KLValue::timelineRulerHeight())
{
}

QRectF KLTimelineClipView::documentFrame() const
{
    const QRect frame = mDocumentView->geometry();
    // QWidget geometry counts y from the top, so it is flipped: in a view 400 high, a child at y
    // 30 with height 300 gets y 70.
    return QRectF(frame.x(), height() - frame.y() - frame.height(), frame.width(), frame.height());
}

void KLTimelineClipView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    const QRectF visible = bounds();
    const QRectF document = mDocumentView ? documentFrame() : visible;
    const QRectF band(document.x() + kMargin, visible.y() + visible.height() - mRulerHeight,
                      document.width() - 2 * kMargin, mRulerHeight);
    context->setFillColor(Qt::black);
    context->fillRect(band);
    if (mDocumentView && mZoomValue > 0)
        drawHashMarksAndLabelsInRect(band, document);
    context->restoreGraphicsState();
}

void KLTimelineClipView::drawHashMarksAndLabelsInRect(const QRectF &band, const QRectF &document)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // The visible part of the tracks, short of the right margin.
    QRectF inside = document.intersected(bounds());
    inside.setWidth(inside.width() - 2 * kMargin);
    const auto drawTick = [&](const QRectF &tick) {
        if (!inside.contains(tick))
            return false;
        context->fillRect(tick);
        return true;
    };
    const QColor tickColor = KLValue::timelineTicksColor();
    const QFont font = KLStringDrawing::systemFontOfSize(10);
    const double descent = QFontMetricsF(font).descent();
    context->setFillColor(tickColor);

    const double secondWidth = single(mZoomValue);
    const int step = labelStep(mZoomValue);
    // A document 1000 wide at 40 points a second gives 25 seconds and a step of 2, so ticks stand
    // at 0, 2 and on to 24. The label at 0 is an empty string.
    const int seconds = int(std::ceil(document.width() / secondWidth));
    for (int second = 0; second < seconds; second += step) {
        const double x = document.x() + kMargin + second * secondWidth;
        if (drawTick(QRectF(x, band.y(), 1, kSecondTickHeight)))
            context->drawText(timeStringForTime(second), QPointF(x + kLabelOffsetX, band.y() + kLabelOffsetY + descent), font, tickColor);
    }

    const double fifthWidth = single(secondWidth * 0.2);
    // At 20 points a second the spacing is exactly 4, so these ticks appear only above that zoom.
    if (fifthWidth <= kFifthTickMinimumSpacing)
        return;
    const int fifths = int(document.width() / fifthWidth);
    for (int fifth = 1; fifth < fifths; ++fifth)
        drawTick(QRectF(document.x() + kMargin + fifth * fifthWidth, band.y(), 1, std::floor(band.height() / 4)));
}

int KLTimelineClipView::labelStep(double zoomValue)
{
    // The first limit above the zoom wins, so the rows must stay in rising order. Each limit times
    // its step is about 100, which keeps labels less than that many points apart within the table;
    // a zoom of 10 takes step 7 and puts them 70 apart.
    const struct
    {
        double below;
        int step;
    } steps[] = { { 1.66, 60 }, { 3.33, 30 }, { 6.66, 15 }, { 14.28, 7 }, { 33.333, 3 }, { 50, 2 } };
    for (const auto &s : steps) {
        if (zoomValue < s.below)
            return s.step;
    }
    return 1;
}

QString KLTimelineClipView::timeStringForTime(double seconds)
{
    const qint64 whole = qint64(seconds);
    const qint64 hours = whole / 3600;
    const qint64 minutes = (whole / 60) % 60;
    const qint64 remaining = whole % 60;
    const double fraction = seconds - double(whole);
    // Parts that are zero are left out: 3605 gives "1h5s", 90.5 gives "1m30.5s" and 0 gives an
    // empty string.
    QString text;
    if (hours > 0)
        text += QStringLiteral("%1h").arg(hours);
    if (minutes > 0)
        text += QStringLiteral("%1m").arg(minutes);
    if (remaining + fraction > 0) {
        if (fraction > 0)
            text += QString::asprintf("%.1fs", double(remaining) + fraction);
        else if (remaining > 0)
            text += QStringLiteral("%1s").arg(remaining);
    }
    return text;
}
