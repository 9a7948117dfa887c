/*
 * Converts between the window system's pixels, with y running down, and the program's points, with
 * y running up from the bottom left corner of the main display. In between lies a logical space:
 * each display keeps its pixel corner, but its size is divided by its scale. Conversions pick one
 * display, by pixel or by point, and apply its scale around its corner. The main display comes
 * first in the list, and it also serves places that no display holds.
 */
#include "platform/capture/NativeSpace.h"

#include "platform/graphics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Rounding leaves alone what lies this close to a whole pixel.
constexpr qreal kPixelTolerance = 1e-6;

// The display's rectangle in the window system's top-left coordinates, in
// points: its top-left corner where its pixels start.
QRectF logicalRect(const NativeDisplay &display)
{
    // A display of 3840x2160 pixels at scale 2 becomes 1920x1080 points, at the same corner.
    return { QPointF(display.pixels.topLeft()), QSizeF(display.pixels.size()) / display.scale };
}

// Whether the top-left rectangle holds the point: the top and left edges do,
// the bottom and right ones do not.
bool holds(const QRectF &rect, const QPointF &point)
{
    return point.x() >= rect.x() && point.x() < rect.x() + rect.width() && point.y() >= rect.y()
        && point.y() < rect.y() + rect.height();
}

QList<NativeDisplay> mainFirst(QList<NativeDisplay> displays)
{
    const auto primary = std::find_if(
        displays.begin(), displays.end(), [](const NativeDisplay &display) { return display.isPrimary; });
    // Rotating moves the primary to the front and keeps the order of the others: A, B, P becomes
    // P, A, B. Without a primary the first display counts as main.
    if (primary != displays.end() && primary != displays.begin())
        std::rotate(displays.begin(), primary, primary + 1);
    return displays;
}

} // namespace

NativeSpace::NativeSpace(QList<NativeDisplay> displays)
    : mNative(mainFirst(std::move(displays)))
{
    if (mNative.isEmpty())
        return;
    const QRectF main = logicalRect(mNative.first());
    // The main display's bottom left corner in logical coordinates. For one of 1080 points' height
    // at 0,0 this is (0, 1080), so its top left corner becomes the point (0, 1080). Must be set
    // before the loop, which converts with it.
    mOrigin = { main.x(), main.y() + main.height() };
    for (qsizetype i = 0; i < mNative.size(); ++i) {
        const NativeDisplay &native = mNative.at(i);
        const QRectF logical = logicalRect(native);
        Display display;
        display.id = native.id;
        display.name = native.name;
        // A frame starts at its bottom left corner, hence the height added to y before the flip.
        display.frame = { logicalTopLeftToPoint({ logical.x(), logical.y() + logical.height() }), logical.size() };
        display.scale = native.scale;
        display.isMain = i == 0;
        for (qsizetype j = 0; j < i; ++j) {
            // Displays that show exactly the same pixels are mirrors. The search stops at the
            // first match, so of three equal displays A, B and C, both B and C name A.
            if (mNative.at(j).pixels != native.pixels)
                continue;
            display.isInMirrorSet = true;
            display.mirrorOf = mDisplays[j].mirrorOf ? mDisplays[j].mirrorOf : mDisplays[j].id;
            mDisplays[j].isInMirrorSet = true;
            break;
        }
        mDisplays.append(display);
    }
}

QPointF NativeSpace::logicalTopLeftToPoint(const QPointF &logical) const
{
    return { logical.x() - mOrigin.x(), mOrigin.y() - logical.y() };
}

QPointF NativeSpace::pointToLogicalTopLeft(const QPointF &point) const
{
    return { point.x() + mOrigin.x(), mOrigin.y() - point.y() };
}

// Where displays overlap, the first in the list wins, so the main one comes before its mirrors.
// Null is returned only when there are no displays. The pointer leads into mNative and is not to
// be kept beyond this object.
const NativeDisplay *NativeSpace::nativeDisplayAtPixel(const QPointF &pixel) const
{
    for (const NativeDisplay &display : mNative)
        if (holds(QRectF(display.pixels), pixel))
            return &display;
    return mNative.isEmpty() ? nullptr : &mNative.first();
}

const NativeDisplay *NativeSpace::nativeDisplayAtPoint(const QPointF &point) const
{
    const QPointF logical = pointToLogicalTopLeft(point);
    for (const NativeDisplay &display : mNative)
        if (holds(logicalRect(display), logical))
            return &display;
    return mNative.isEmpty() ? nullptr : &mNative.first();
}

QPointF NativeSpace::pointFromNative(const QPointF &pixel) const
{
    const NativeDisplay *display = nativeDisplayAtPixel(pixel);
    if (!display)
        return pixel;
    const QPointF corner = display->pixels.topLeft();
    // With the origin at (0, 1080) and a display at 1920,0 of scale 2, pixel (2120, 100) is
    // logical (2020, 50) and becomes the point (2020, 1030). pointToNative takes the same steps
    // backwards.
    return logicalTopLeftToPoint(corner + (pixel - corner) / display->scale);
}

QPointF NativeSpace::pointToNative(const QPointF &point) const
{
    const NativeDisplay *display = nativeDisplayAtPoint(point);
    if (!display)
        return point;
    const QPointF corner = display->pixels.topLeft();
    return corner + (pointToLogicalTopLeft(point) - corner) * display->scale;
}

QRectF NativeSpace::rectFromNative(const QRectF &pixels) const
{
    // The centre decides the display, so a rectangle across two displays is converted with one
    // scale throughout.
    const NativeDisplay *display = nativeDisplayAtPixel(pixels.center());
    if (!display)
        return pixels;
    const QPointF corner = display->pixels.topLeft();
    const QPointF topLeft = corner + (pixels.topLeft() - corner) / display->scale;
    const QSizeF size = pixels.size() / display->scale;
    return { logicalTopLeftToPoint({ topLeft.x(), topLeft.y() + size.height() }), size };
}

QRect NativeSpace::rectToNative(const QRectF &rect) const
{
    const NativeDisplay *display = nativeDisplayAtPoint(geom::center(rect));
    const qreal scale = display ? display->scale : 1.0;
    const QPointF corner = display ? QPointF(display->pixels.topLeft()) : QPointF();
    // The rectangle's top is its largest y in points, so that corner becomes the top left one in
    // pixels.
    const QPointF topLeft = corner + (pointToLogicalTopLeft({ geom::minX(rect), geom::maxY(rect) }) - corner) * scale;
    // Rounds outwards, so that partly covered pixels are included: from 15 to 25.5 gives 15 to 26,
    // a width of 11. The tolerance keeps an edge at 30.0000000001, off by arithmetic alone, from
    // growing to 31.
    const qreal left = std::floor(topLeft.x() + kPixelTolerance);
    const qreal top = std::floor(topLeft.y() + kPixelTolerance);
    const qreal right = std::ceil(topLeft.x() + rect.width() * scale - kPixelTolerance);
    const qreal bottom = std::ceil(topLeft.y() + rect.height() * scale - kPixelTolerance);
    return { int(left), int(top), int(right - left), int(bottom - top) };
}

qreal NativeSpace::scaleAtPoint(const QPointF &point) const
{
    const NativeDisplay *display = nativeDisplayAtPoint(point);
    return display ? display->scale : 1.0;
}

} // namespace platform
