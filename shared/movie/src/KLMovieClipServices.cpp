/*
 * Converts between a clip's rectangle on the canvas and the size and position presets a user
 * picks. One direction scales the clip to a preset, places it in a corner or centre, pushes it
 * inside the canvas and stores it through the manager's canvas. The other recognises the presets
 * from the clip's final bounds, so both must use the same fraction tables. Y grows upwards here,
 * so the top row has the larger y. Fractions are compared as text with four decimals and positions
 * as whole numbers, which absorbs rounding in the geometry.
 */
#include "shared/movie/KLMovieClipServices.h"

#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"

#include "shared/utilities/KLUtilities.h"

#include <algorithm>
#include <cmath>

namespace {

struct Fractions
{
    double large;
    double medium;
    double small;
};

// Of the canvas's width and height, for a wide landscape video; a portrait
// one has them exchanged.
constexpr Fractions kWideWidth { 0.8, 0.65, 0.4 };
constexpr Fractions kWideHeight { 0.6, 0.4, 0.25 };
constexpr Fractions kSquarish { 0.3333, 0.25, 0.125 };

// Anything other than medium or small gives the large fraction, so callers deal with kSizeCustom
// themselves.
double pick(const Fractions &fractions, int mode)
{
    switch (mode) {
    case KLMovieClipServices::kSizeMedium:
        return fractions.medium;
    case KLMovieClipServices::kSizeSmall:
        return fractions.small;
    default:
        return fractions.large;
    }
}

bool isZero(const QRectF &rect)
{
    return rect.x() == 0.0 && rect.y() == 0.0 && rect.width() == 0.0 && rect.height() == 0.0;
}

double roundedFraction(double part, double whole)
{
    // Four decimals match the precision of the presets: 640 of 1920 gives 0.3333, which is the
    // large squarish fraction.
    return std::round(part / whole * 10000.0) / 10000.0;
}

bool matches(double fraction, double preset)
{
    return KLMovieClipServices::comparisonText(fraction) == KLMovieClipServices::comparisonText(preset);
}

// The bounds' sides written as whole numbers, read back in single precision.
bool sameAspect(const QRectF &bounds, const QSizeF &naturalSize)
{
    const float width = QString::asprintf("%.0f", bounds.width()).toFloat();
    const float height = QString::asprintf("%.0f", bounds.height()).toFloat();
    const float aspect = width / height;
    return KLMovieClipServices::comparisonText(naturalSize.width() / naturalSize.height())
        == KLMovieClipServices::comparisonText(aspect);
}

// The first preset (large, medium, small) that either fraction matches: a
// against the first fractions, b against the second.
int wideMode(double a, double b, const Fractions &first, const Fractions &second)
{
    // Counting up from large to small relies on the three mode values being consecutive. One
    // matching side is enough, since a clip that keeps its aspect may reach only one of the two
    // limits. A 768 by 432 clip on a 1920 by 1080 canvas has fractions 0.4 and 0.4: large matches
    // neither, and medium matches by height before small could match by width.
    for (int mode = KLMovieClipServices::kSizeLarge; mode <= KLMovieClipServices::kSizeSmall; ++mode)
        if (matches(a, pick(first, mode)) || matches(b, pick(second, mode)))
            return mode;
    return KLMovieClipServices::kSizeCustom;
}

int squarishMode(double widthFraction, double heightFraction)
{
    // Medium is tested first, then small, then large.
    for (const int mode : { KLMovieClipServices::kSizeMedium, KLMovieClipServices::kSizeSmall, KLMovieClipServices::kSizeLarge })
        if (matches(widthFraction, pick(kSquarish, mode)) || matches(heightFraction, pick(kSquarish, mode)))
            return mode;
    return KLMovieClipServices::kSizeCustom;
}

long long whole(double value)
{
    return std::llround(value);
}

QRectF finalCanvasOrOriginal(const KLMovieClip &clip, const QRectF &rect)
{
    // An all-zero rectangle means no crop, so the project's original size at the origin is used
    // instead, or an empty one without a manager.
    if (!isZero(rect))
        return rect;
    const std::shared_ptr<KLMovieTimeManager> manager = clip.timeManager();
    return manager ? QRectF(QPointF(0, 0), manager->originalProjectBounds().size()) : QRectF();
}

} // namespace

QString KLMovieClipServices::comparisonText(double value)
{
    return QString::asprintf("%.4f", value);
}

bool KLMovieClipServices::isWide(const QSizeF &size)
{
    // Holds for both orientations. 1920 by 1080 is wide, as 1920 exceeds 1620; 1024 by 768 is not,
    // and neither is an exact 3 to 2.
    return std::max(size.width(), size.height()) > 1.5 * std::min(size.width(), size.height());
}

QSizeF KLMovieClipServices::naturalSize(const KLMovieClip &clip)
{
    const std::optional<platform::MediaTrack> video = clip.videoTrack();
    return video ? QSizeF(video->naturalSize) : QSizeF();
}

QRectF KLMovieClipServices::positionRect(const QRectF &r, const QRectF &canvas, int position)
{
    // The row with the larger y. On a 1920 by 1080 canvas at the origin, a 480 by 270 rectangle at
    // the top right lands at 1440, 810.
    const double top = canvas.y() + canvas.height() - r.height();
    const double bottom = canvas.y();
    const double left = canvas.x();
    const double right = canvas.x() + canvas.width() - r.width();
    const double centre = canvas.x() + (canvas.width() - r.width()) / 2.0;
    switch (position) {
    case kTopLeft:
        return { QPointF(left, top), r.size() };
    case kTopRight:
        return { QPointF(right, top), r.size() };
    case kTopCentre:
        return { QPointF(centre, top), r.size() };
    case kBottomCentre:
        return { QPointF(centre, bottom), r.size() };
    case kBottomLeft:
        return { QPointF(left, bottom), r.size() };
    case kBottomRight:
        return { QPointF(right, bottom), r.size() };
    default:
        return r;
    }
}

// Changes the size only: the origin of r is kept, and placing is a separate step. A custom size
// returns r untouched. For a portrait video the two wide tables trade places, so its long side
// gets the larger fraction.
QRectF KLMovieClipServices::scaleRect(const QRectF &r, const QRectF &canvas, int mode, const QSizeF &naturalSize)
{
    if (mode == kSizeCustom)
        return r;
    const QRectF natural(QPointF(0, 0), naturalSize);
    QSizeF maximum;
    QSizeF fitted;
    if (isWide(naturalSize)) {
        const bool landscape = naturalSize.width() > naturalSize.height();
        const double widthFraction = pick(landscape ? kWideWidth : kWideHeight, mode);
        const double heightFraction = pick(landscape ? kWideHeight : kWideWidth, mode);
        maximum = QSizeF(widthFraction * canvas.width(), heightFraction * canvas.height());
        fitted = AspectFitMaxDimensionToRect_v2(natural, QRectF(QPointF(0, 0), maximum)).size();
    } else {
        const double fraction = pick(kSquarish, mode);
        maximum = QSizeF(fraction * canvas.width(), fraction * canvas.height());
        fitted = AspectFitMaxDimensionToRect(natural, QRectF(QPointF(0, 0), maximum)).size();
    }
    // A result that spills over the canvas on either side is fitted again, within the same
    // maximum.
    if (fitted.width() > canvas.width() || fitted.height() > canvas.height())
        fitted = AbsoluteAspectFitRect(natural, QRectF(QPointF(0, 0), maximum)).size();
    return { r.topLeft(), fitted };
}

QRectF KLMovieClipServices::scaleRect(const QRectF &r, const QRectF &canvas, int mode, const KLMovieClip &clip)
{
    return scaleRect(r, canvas, mode, naturalSize(clip));
}

int KLMovieClipServices::sizeModeOf(const QRectF &bounds, const QSizeF &canvasSize, const QSizeF &naturalSize)
{
    // Bounds stretched away from the video's own shape are custom, even if one side happens to
    // equal a preset.
    if (!sameAspect(bounds, naturalSize))
        return kSizeCustom;
    const double widthFraction = roundedFraction(bounds.width(), canvasSize.width());
    const double heightFraction = roundedFraction(bounds.height(), canvasSize.height());
    if (!isWide(naturalSize))
        return squarishMode(widthFraction, heightFraction);
    if (bounds.width() > bounds.height())
        return wideMode(widthFraction, heightFraction, kWideWidth, kWideHeight);
    // For upright bounds the height is the long side, so the fractions are exchanged to meet the
    // tables.
    return wideMode(heightFraction, widthFraction, kWideWidth, kWideHeight);
}

// Compares r's origin with the places a rectangle of s's size would take in t; only the size of s
// matters. If s is as wide as t, all columns coincide and the order of the tests decides: left in
// the top row, centre in the bottom row.
int KLMovieClipServices::subclipPosition(const QRectF &r, const QRectF &s, const QRectF &t)
{
    const long long x = whole(r.x());
    const long long left = whole(t.x());
    const long long right = whole(t.x() + t.width() - s.width());
    const long long centre = whole(t.x() + (t.width() - s.width()) / 2.0);
    if (whole(r.y()) == whole(t.y() + t.height() - s.height())) {
        if (x == left)
            return kTopLeft;
        if (x == right)
            return kTopRight;
        if (x == centre)
            return kTopCentre;
    }
    if (whole(r.y()) != whole(t.y()))
        return kNoPosition;
    if (x == centre)
        return kBottomCentre;
    if (x == left)
        return kBottomLeft;
    if (x == right)
        return kBottomRight;
    return kNoPosition;
}

// Moves the frame without resizing it. A 480 wide frame at x 1700 in 1920 wide bounds moves to
// 1440. The far edges are tested last, so a frame larger than the bounds ends up aligned to the
// far edge.
QRectF KLMovieClipServices::adjustedFrame(const QRectF &f, const QRectF &b)
{
    QPointF origin = f.topLeft();
    if (f.x() < b.x())
        origin.setX(b.x());
    if (f.x() + f.width() > b.x() + b.width())
        origin.setX(b.x() + b.width() - f.width());
    if (f.y() < b.y())
        origin.setY(b.y());
    if (f.y() + f.height() > b.y() + b.height())
        origin.setY(b.y() + b.height() - f.height());
    return { origin, f.size() };
}

int KLMovieClipServices::subclipSize(const KLMovieClip &clip, const QRectF &cropRect)
{
    QSizeF canvas = cropRect.size();
    if (isZero(cropRect)) {
        const std::shared_ptr<KLMovieTimeManager> manager = clip.timeManager();
        canvas = manager ? manager->originalProjectBounds().size() : QSizeF();
    }
    return sizeModeOf(clip.finalBounds(), canvas, naturalSize(clip));
}

int KLMovieClipServices::subclipSize(const KLMovieClip &clip)
{
    const std::shared_ptr<KLMovieTimeManager> manager = clip.timeManager();
    return subclipSize(clip, manager ? manager->finalProjectBounds() : QRectF());
}

int KLMovieClipServices::subClipPosition(const KLMovieClip &clip, const QRectF &cropRect)
{
    const QRectF target = finalCanvasOrOriginal(clip, cropRect);
    // The bounds are scaled to their recognised preset again, giving the size whose positions are
    // tested; a custom size uses the bounds as they are.
    const QRectF scaled = scaleRect(clip.finalBounds(), target, subclipSize(clip, cropRect), clip);
    return subclipPosition(clip.finalBounds(), scaled, target);
}

int KLMovieClipServices::subClipPosition(const KLMovieClip &clip)
{
    const std::shared_ptr<KLMovieTimeManager> manager = clip.timeManager();
    return subClipPosition(clip, manager ? manager->finalProjectBounds() : QRectF());
}

void KLMovieClipServices::updateSubClipPosition(const std::shared_ptr<KLMovieClip> &clip, int position, int mode)
{
    const std::shared_ptr<KLMovieTimeManager> manager = clip ? clip->timeManager() : nullptr;
    if (!manager)
        return;
    const QRectF canvas = manager->originalProjectBounds();
    const QRectF scaled = scaleRect(clip->finalBounds(), canvas, mode, *clip);
    const QRectF placed = adjustedFrame(positionRect(scaled, canvas, position), canvas);
    // Stored first, because the next call is told not to refit and takes the clip's final bounds
    // as the place for the annotation.
    manager->canvas().updateFinalBounds(placed, clip);
    // Moving the bounds annotation announces the end of the change, once.
    manager->canvas().updateBoundsRectForClip(clip, canvas, false);
    manager->refresh().rearrange();
}
