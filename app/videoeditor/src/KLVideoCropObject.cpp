/*
 * Keeps a crop rectangle over a canvas and draws it as a dashed outline with four corner pictures
 * for knobs. Moves and size changes go through the base shape and then post one notification,
 * which carries the object itself as sender so that listeners can follow a single crop. The four
 * corner codes tie hit testing, knob support and drawing together; another code is treated as no
 * knob.
 */
#include "app/videoeditor/KLVideoCropObject.h"

#include "app/videoeditor/KLVideoCropGeometry.h"

#include "shared/annotations/KLCropKnob.h"
#include "shared/ui/KLInterfaceImages.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace {

// The corner knobs' codes: at the smaller x and y, the larger x, the larger y, both larger.
constexpr std::array<qint64, 4> kCornerKnobs { 1, 4, 16, 64 };
// Ordered by place on the screen: top before bottom, left before right. drawKnob computes its
// index from this order, so the names must not be rearranged alone.
constexpr std::array<const char *, 4> kCornerImageNames { "Crop_Corners_LeftTop", "Crop_Corners_RightTop",
                                                          "Crop_Corners_LeftBottom", "Crop_Corners_RightBottom" };
constexpr qreal kDashOn = 12;
constexpr qreal kDashOff = 3;

// Gives 0 to 3 for a corner code and -1 for another value; 16, for example, gives 2.
qsizetype cornerIndex(qint64 partCode)
{
    const auto *found = std::find(kCornerKnobs.begin(), kCornerKnobs.end(), partCode);
    return found == kCornerKnobs.end() ? -1 : found - kCornerKnobs.begin();
}

} // namespace

KLVideoCropObject::KLVideoCropObject()
{
    for (std::size_t index = 0; index < kCornerImageNames.size(); ++index)
        mCornerImages[index] = KLInterfaceImages::imageNamed(QString::fromLatin1(kCornerImageNames[index]));
    // The knob stays 12 by 12 if the first picture is missing. Otherwise that picture's size
    // stands for all four corners.
    std::unique_ptr<KLCropKnob> knob = KLCropKnob::cropKnobWithImage(QStringLiteral("SelKnob"), { 12.0, 12.0 });
    if (!mCornerImages[0].isNull())
        knob->setSize(mCornerImages[0].size());
    replaceSelectionKnob(std::move(knob));
}

QString KLVideoCropObject::className() const
{
    return QStringLiteral("KLVideoCropObject");
}

QRectF KLVideoCropObject::cropRect() const
{
    // The location is the centre: location (100, 50) with size 40 by 20 gives a rectangle starting
    // at (80, 40).
    return { location() - QPointF(size().width() / 2, size().height() / 2), size() };
}

void KLVideoCropObject::moveBy(const QPointF &delta)
{
    // A move that is not allowed is dropped whole: nothing changes and nothing is posted.
    if (!KLVideoCropGeometry::allowsMove(cropRect().translated(delta), cropCanvas()))
        return;
    KLCropShapeObject::moveBy(delta);
    announceChange();
}

void KLVideoCropObject::moveToLocation(const QPointF &location)
{
    // Compared before the base call, because afterwards the old location is gone.
    const bool changed = location != this->location();
    KLCropShapeObject::moveToLocation(location);
    if (changed)
        announceChange();
}

void KLVideoCropObject::setSize(const QSizeF &size)
{
    // The request is compared with the old size in whole units: going from 99.6 by 50.2 to 100 by
    // 50 reaches the base class but is not announced.
    const QSizeF current(std::round(this->size().width()), std::round(this->size().height()));
    KLCropShapeObject::setSize(size);
    if (size != current)
        announceChange();
}

QRectF KLVideoCropObject::fitBounds(const QRectF &rect) const
{
    // All or nothing: a rectangle that leaves the canvas is not trimmed, the present crop is
    // returned instead.
    return cropCanvas().contains(rect) ? rect : cropRect();
}

bool KLVideoCropObject::supportsKnob(qint64 partCode) const
{
    return cornerIndex(partCode) >= 0;
}

// The first corner, in the order of the codes, whose knob area holds the point.
qint64 KLVideoCropObject::knobAtCursorPoint(const QPointF &point) const
{
    const KLKnob *knob = selectionKnob();
    if (!knob)
        return 0;
    // On a small crop the knob areas can overlap; the lower code then wins.
    for (const qint64 code : kCornerKnobs)
        if (knob->hitTestPoint(point, knobPoint(code), knobTypeForPartCode(code), 0))
            return code;
    // No corner has the code 0, so it can stand for no hit.
    return 0;
}

void KLVideoCropObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    // A zoom of zero or less counts as 1, which keeps the divisions below finite.
    const qreal zoom = zoomFactor() > 0 ? zoomFactor() : 1.0;
    platform::BezierPath outline = transformedPath();
    outline.setLineWidth(strokeWidth());
    // Dividing by the zoom offsets the enlargement of the dashes: at zoom 2 the pattern is 6 on
    // and 1.5 off.
    outline.setLineDash({ { kDashOn / zoom, kDashOff / zoom }, 1 });
    context->saveGraphicsState();
    const std::optional<platform::Color> colour = strokeColor();
    context->setStrokeColor(colour ? colour->toQColor() : QColor(Qt::white));
    context->strokePath(outline);
    context->restoreGraphicsState();
}

void KLVideoCropObject::drawSelectedState()
{
    for (const qint64 code : kCornerKnobs)
        drawKnob(code);
}

// The picture of the corner as the screen shows it, lying inside the
// rectangle with its outer corner on the rectangle's.
void KLVideoCropObject::drawKnob(qint64 partCode)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || cornerIndex(partCode) < 0)
        return;
    const bool right = partCode == 4 || partCode == 64;
    const bool atMaxY = partCode == 16 || partCode == 64;
    // Without a flipped context y grows upwards: the larger y is on top.
    const bool top = context->isFlipped() != atMaxY;
    // Code 1 is at the top left in a flipped context and takes picture 0; in an unflipped one it
    // is at the bottom left and takes picture 2.
    const platform::Image &image = mCornerImages[std::size_t((top ? 0 : 2) + (right ? 1 : 0))];
    if (image.isNull())
        return;
    const qreal zoom = zoomFactor() > 0 ? zoomFactor() : 1.0;
    const QSizeF picture = image.size() / zoom;
    const QPointF corner = knobPoint(partCode);
    // The shift inwards follows the coordinates and not the screen side, so it holds in both
    // orientations. For code 64 both width and height are subtracted.
    const QPointF origin(right ? corner.x() - picture.width() : corner.x(), atMaxY ? corner.y() - picture.height() : corner.y());
    image.drawInRect(QRectF(origin, picture));
}

void KLVideoCropObject::announceChange() const
{
    // Observers filter by this address, so they must register with the same cast to
    // KLDrawableObject, as KLVideoCropPropertiesHandler does.
    platform::NotificationCenter::defaultCenter().post(kKLVideoCropRectDidUpdateNotification, static_cast<const KLDrawableObject *>(this));
}
