/*
 * Converts between the coordinate spaces of a set of displays and finds the displays at a place.
 * Display::frame has y going up from the bottom of the main display; globalBounds() turns it into
 * y going down from that display's top. Parameters called global are in the y-down space, those
 * called screen in the y-up one. Each conversion rests on the main display's height, so the
 * constructor puts that display first and the other methods rely on it being there.
 */
#include "platform/capture/DisplayGeometry.h"

#include "platform/graphics/Geometry.h"
#include "platform/system/ScreenFacts.h"

#include <algorithm>

namespace platform {

DisplayGeometry::DisplayGeometry(QList<Display> displays)
    : mDisplays(std::move(displays))
{
    const auto main = std::find_if(
        mDisplays.begin(), mDisplays.end(), [](const Display &display) { return display.isMain; });
    // Moves the main display to the front and keeps the others in order: A, B, main, C becomes
    // main, A, B, C. This comes before the list is cut to its maximum, which could otherwise drop
    // the main display. With none marked as main, the first one serves.
    if (main != mDisplays.end() && main != mDisplays.begin())
        std::rotate(mDisplays.begin(), main, main + 1);
    if (mDisplays.size() > kMaximumAllowedDisplays)
        mDisplays.resize(kMaximumAllowedDisplays);
}

std::optional<Display> DisplayGeometry::display(quint32 id) const
{
    for (const Display &candidate : mDisplays)
        if (candidate.id == id)
            return candidate;
    return std::nullopt;
}

Display DisplayGeometry::mainDisplay() const
{
    return mDisplays.isEmpty() ? Display() : mDisplays.first();
}

qreal DisplayGeometry::mainHeight() const
{
    return mainDisplay().frame.height();
}

// With a main display 1080 high, a display 1000 high standing on top of it has frame y 1080 and
// gets y 1080 - 1080 - 1000 = -1000, above the main display's top at 0.
QRectF DisplayGeometry::globalBounds(const Display &display) const
{
    const QRectF &frame = display.frame;
    return { frame.x(), mainHeight() - frame.y() - frame.height(), frame.width(), frame.height() };
}

QRectF DisplayGeometry::mainDisplayFrame() const
{
    return mDisplays.isEmpty() ? geom::zeroRect() : globalBounds(mDisplays.first());
}

QRectF DisplayGeometry::unionDisplayRect() const
{
    QRectF united = geom::zeroRect();
    for (const Display &display : mDisplays)
        united = geom::unionRect(united, display.frame);
    return united;
}

QRectF DisplayGeometry::unionRectInGlobalCoordinates() const
{
    QRectF united = geom::zeroRect();
    for (const Display &display : mDisplays)
        united = geom::unionRect(united, globalBounds(display));
    return united;
}

// Mirrors y about the main display's height. Applied twice it gives the point back, so it serves
// for both directions between screen and global.
AffineTransform DisplayGeometry::flipTransform() const
{
    return { 1, 0, 0, -1, 0, mainHeight() };
}

AffineTransform DisplayGeometry::globalTransform() const
{
    const QRectF u = unionDisplayRect();
    return { 1, 0, 0, -1, u.x(), mainHeight() - u.y() };
}

// Takes a global point to a y-up space whose origin is the lower left corner of the union of all
// displays. globalTransform() is its inverse for points, so the two must change together.
AffineTransform DisplayGeometry::localTransform() const
{
    const QRectF u = unionDisplayRect();
    return { 1, 0, 0, -1, -u.x(), mainHeight() - u.y() };
}

// Moves r to its flipped place without mirroring what is drawn in it. With a main display 1080
// high at the origin and a union starting at 0, r at y 100 and 200 high is shifted by 1080 - 200 -
// 200 = 680, to y 780, which is 1080 - 100 - 200.
AffineTransform DisplayGeometry::drawTransform(const QRectF &r) const
{
    const QRectF m = mainDisplayFrame();
    const QRectF u = unionDisplayRect();
    return AffineTransform::translation(-m.x() - u.x(), m.y() + m.height() - 2 * r.y() - r.height() - u.y());
}

QRectF DisplayGeometry::transformRectToView(const QRectF &global) const
{
    // The top edge in y-down space becomes the upper edge in y-up space, so the height is taken
    // off to reach the lower one: with height 1080 and the union at 0, y 20 and height 50 give
    // 1060, then 1010.
    const QPointF p = localTransform().transformPoint(global.topLeft());
    return { p.x(), p.y() - global.height(), global.width(), global.height() };
}

QRectF DisplayGeometry::transformRectFromView(const QRectF &local) const
{
    return { globalTransform().transformPoint(local.topLeft()), local.size() };
}

QList<Display> DisplayGeometry::displaysAtPoint(const QPointF &global) const
{
    QList<Display> found;
    for (const Display &display : mDisplays)
        if (geom::containsPoint(globalBounds(display), global))
            found.append(display);
    return found;
}

QList<Display> DisplayGeometry::displaysInRect(const QRectF &global) const
{
    QList<Display> found;
    for (const Display &display : mDisplays)
        if (geom::intersects(globalBounds(display), global))
            found.append(display);
    return found;
}

// Where displays overlap, the first in the list wins, so the main display goes before the others.
// A point on no display also gives the main display; isDisplayValidAtPoint() tells the two cases
// apart.
Display DisplayGeometry::displayAtPoint(const QPointF &global) const
{
    const QList<Display> found = displaysAtPoint(global);
    return found.isEmpty() ? mainDisplay() : found.first();
}

bool DisplayGeometry::isDisplayValidAtPoint(const QPointF &global) const
{
    return !displaysAtPoint(global).isEmpty();
}

qreal DisplayGeometry::pixelsPerPointAt(const QPointF &screen) const
{
    return displayAtPoint(flipTransform().transformPoint(screen)).scale;
}

// Unlike displayAtPoint(), gives nothing for a point off all displays instead of falling back to
// the main one.
std::optional<QRectF> DisplayGeometry::displayRectInScreenCoordinatesForPoint(const QPointF &screen) const
{
    const QList<Display> found = displaysAtPoint(flipTransform().transformPoint(screen));
    if (found.isEmpty())
        return std::nullopt;
    const QRectF b = globalBounds(found.first());
    return QRectF(b.x(), mainHeight() - b.y() - b.height(), b.width(), b.height());
}

// Compares sizes alone; where the rectangle lies plays no part.
bool DisplayGeometry::isEqualToScreen(const QRectF &rect) const
{
    return std::any_of(mDisplays.cbegin(), mDisplays.cend(),
                       [&](const Display &display) { return display.frame.size() == rect.size(); });
}

bool DisplayGeometry::checkForMultipleDisplays() const
{
    return mDisplays.size() > 1;
}

// Mirrored displays count as one. If display 2 has mirrorOf 1, both show picture 1 and the answer
// is false; an unmirrored display 3 makes it true.
bool DisplayGeometry::areMultipleScreensConnected() const
{
    if (!checkForMultipleDisplays())
        return false;
    // A display shows the picture of the first display of its mirror set.
    const auto picture = [](const Display &display) { return display.mirrorOf ? display.mirrorOf : display.id; };
    const quint32 mainPicture = picture(mainDisplay());
    return std::any_of(mDisplays.cbegin() + 1, mDisplays.cend(),
                       [&](const Display &display) { return picture(display) != mainPicture; });
}

QRect DisplayGeometry::rectInUnionImage(const QRectF &rect, const QSize &imageSize) const
{
    const QRectF u = unionDisplayRect();
    const QRectF wanted = geom::intersection(rect, u);
    if (geom::isEmpty(wanted) || u.width() <= 0 || u.height() <= 0)
        return {};
    const qreal sx = imageSize.width() / u.width();
    const qreal sy = imageSize.height() / u.height();
    // Image rows run downwards, so y is measured from the union's upper edge. For a union of 1920
    // by 1080 at the origin and an image twice that size, a rectangle at (100, 900) of 200 by 100
    // has its upper edge at 1000, giving pixels (200, 160) of 400 by 200.
    const QRectF pixels((geom::minX(wanted) - geom::minX(u)) * sx, (geom::maxY(u) - geom::maxY(wanted)) * sy,
                        wanted.width() * sx, wanted.height() * sy);
    return geom::integral(pixels).toRect().intersected(QRect(QPoint(0, 0), imageSize));
}

// A scale above 1 is kept only when the display under the shape's origin is a Retina one, else it
// drops to 1. Scales up to 1 pass unchanged.
qreal DisplayGeometry::windowImageScale(qreal imageScale, const QPointF &shapeOrigin) const
{
    if (imageScale <= 1.0)
        return imageScale;
    const Display under = displayAtPoint(flipTransform().transformPoint(shapeOrigin));
    return ScreenFacts::isRetina(under.scale) ? imageScale : 1.0;
}

} // namespace platform
