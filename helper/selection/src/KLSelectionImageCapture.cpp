/*
 * Turns the shapes of a selection into pictures, either grabbed live from the screen or cut from
 * one picture taken when the screens froze. Both ways sort the shapes by the keys in their info,
 * and appendPicture then tells a failed grab from a shape that has nothing to show. Shapes live in
 * overlay coordinates, so screenPath first moves them onto the screen; there y runs up, and
 * screenToPicture turns it over for the picture's rows. The first error ends the run, and the
 * pictures gathered so far are dropped with it.
 */
#include "helper/selection/KLSelectionImageCapture.h"

#include "KLCaptureShapeInfoKeys.h"

#include "helper/selection/KLFloatingWindowGenerator.h"

#include "helper/capture/KLMultipleScreenCapture.h"

#include "shared/capture/KLCaptureShapeGeometry.h"
#include "shared/capture/KLCaptureShapeObject.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/WindowCatalog.h"

#include <QPainter>

#include <cmath>

namespace {

const QString kWindowTitleKey = QStringLiteral("WindowTitle");

// A transparent picture of a screen rectangle at a scale, and the transform
// that draws screen coordinates (y up) into it.
QImage blankPicture(const QRectF &rect, qreal scale)
{
    // Pixels are points times scale, rounded: 100.5 points at scale 2 give 201. Callers turn an
    // empty rectangle away first, since an image without pixels cannot be painted on.
    QImage picture(QSize(int(std::lround(rect.width() * scale)), int(std::lround(rect.height() * scale))),
                   QImage::Format_ARGB32_Premultiplied);
    // With the ratio set before a painter opens, the painter counts in points, so screenToPicture
    // needs no scale of its own.
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    return picture;
}

QTransform screenToPicture(const QRectF &rect)
{
    // In QRectF terms bottom() is the larger y, which is the upper edge on screen. For a rectangle
    // at (100, 200) sized 300 by 150, the point (100, 350) lands on (0, 0) and (100, 200) on (0,
    // 150).
    return QTransform(1, 0, 0, -1, -rect.left(), rect.bottom());
}

// A shape that is not a KLShapeObject counts as a rectangle, so it is not clipped.
qint64 shapeTypeOf(const KLAnnotationObject &shape)
{
    const auto outline = std::dynamic_pointer_cast<KLShapeObject>(shape);
    return outline ? outline->shapeType() : KLCaptureShapeGeometry::kRectangle;
}

// A rectangle takes every pixel of its capture rectangle; a circle or free
// outline leaves what lies outside it transparent.
void clipToOutline(QPainter &painter, const QPainterPath &outline, qint64 shapeType)
{
    // The outline has to be in picture coordinates already, and the call has to come before the
    // first drawImage, because a clip affects only later drawing.
    if (shapeType == KLCaptureShapeGeometry::kRectangle)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline);
}

// A window's picture (its frame with the decorations) cut to its content;
// as it was when the window cannot be told.
QImage withoutFrame(const QImage &picture, quint32 windowId)
{
    const platform::Result<platform::WindowInfo> window = platform::WindowCatalog::shared().window(windowId);
    // Turning empty frames away also keeps the division by the frame's width from meeting zero.
    if (!window || window->frame.isEmpty() || window->contentFrame.isEmpty())
        return picture;
    // Pixels per point. A picture 800 pixels wide for a frame of 400 points gives 2, so content
    // that begins 28 points below the frame's top starts at row 56.
    const qreal scale = picture.width() / window->frame.width();
    const QRectF &frame = window->frame;
    const QRectF &content = window->contentFrame;
    // Screen coordinates run upwards, the picture's rows downwards.
    const QRectF part(QPointF(content.left() - frame.left(), frame.bottom() - content.bottom()) * scale, content.size() * scale);
    return picture.copy(part.toRect());
}

using ShapePicture = KLSelectionImageCapture::ShapePicture;

// A ShapePicture has three states: an error, a success holding a picture, and a success holding
// nothing.
ShapePicture withPicture(KLCaptureImageInfo info)
{
    return std::optional(std::move(info));
}

ShapePicture noPicture()
{
    return std::optional<KLCaptureImageInfo>();
}

// Adds the shape's picture, if it has one; the error of a grab that failed.
platform::Error appendPicture(QList<KLCaptureImageInfo> &pictures, const ShapePicture &shapePicture)
{
    if (!shapePicture)
        return shapePicture.error();
    // The test above rules out an error and this one an empty success; only then may both layers
    // be dereferenced.
    if (shapePicture->has_value())
        pictures.append(**shapePicture);
    return {};
}

} // namespace

KLSelectionImageCapture::KLSelectionImageCapture(KLMultipleScreenCaptureUtility screens, bool withCursor, bool withoutShadow)
    : mScreens(std::move(screens)), mWithCursor(withCursor), mWithoutShadow(withoutShadow)
{
}

QPainterPath KLSelectionImageCapture::screenPath(const KLAnnotationObject &shape) const
{
    // Shape paths count from the corner of the united displays. If a display to the left puts that
    // corner at x = -1440, a shape at x = 10 lies at -1430 on the screen.
    const QPointF origin = mScreens.geometry().unionDisplayRect().topLeft();
    return shape->transformedPath().toPainterPath().translated(origin);
}

KLSelectionImageCapture::Pictures KLSelectionImageCapture::captureShapes(const KLAnnotationObjects &shapes)
{
    QList<KLCaptureImageInfo> pictures;
    KLAnnotationObjects screens;
    for (const KLAnnotationObject &shape : shapes) {
        const QVariantMap info = shape->getInfo();
        // Shapes that name a display wait for the end of the loop because they share one picture,
        // which therefore comes last in the list wherever they stood. A window id takes precedence
        // over a screen id.
        if (!info.contains(kWindowIdKey) && info.contains(KLCaptureShapeObject::kScreenIdKey)) {
            screens.append(shape);
            continue;
        }
        if (const platform::Error error
            = appendPicture(pictures, info.contains(kWindowIdKey) ? captureWindowObject(shape) : captureSelectedArea(shape)))
            return error;
    }
    // Without any screen shapes the united rectangle stays empty, and this adds nothing.
    if (const platform::Error error = appendPicture(pictures, captureScreenObjects(screens)))
        return error;
    return pictures;
}

KLSelectionImageCapture::Pictures KLSelectionImageCapture::cropShapes(const KLAnnotationObjects &shapes, const QImage &frozen,
                                                                      const KLFloatingWindowGenerator *snapshots) const
{
    QList<KLCaptureImageInfo> pictures;
    for (const KLAnnotationObject &shape : shapes) {
        // A floating window's own snapshot is preferred. Without one, the shape is cropped from
        // the frozen picture like the others.
        if (const std::optional<KLCaptureImageInfo> snapshot = floatingWindowSnapshot(shape, snapshots))
            pictures.append(*snapshot);
        else if (const platform::Error error = appendPicture(pictures, cropFromFrozenImage(shape, frozen)))
            return error;
    }
    return pictures;
}

std::optional<KLCaptureImageInfo> KLSelectionImageCapture::floatingWindowSnapshot(const KLAnnotationObject &shape,
                                                                                  const KLFloatingWindowGenerator *snapshots)
{
    const QVariantMap info = shape->getInfo();
    if (!snapshots || !info.value(QStringLiteral("FloatingWindowStateKey")).toBool())
        return std::nullopt;
    const quint32 windowId = info.value(QStringLiteral("windowID")).toUInt();
    const std::optional<KLFloatingWindowGenerator::Entry> entry = snapshots->inforForFloatingWindow(windowId);
    QImage picture(snapshots->imagePathForFloatingWindow(windowId));
    // An image file that cannot be loaded leaves a null picture. That and a missing entry both
    // send cropShapes back to the frozen picture, and the entry must be tested before its scale is
    // read below.
    if (!entry || picture.isNull())
        return std::nullopt;
    picture.setDevicePixelRatio(entry->scale);
    return KLCaptureImageInfo { picture, float(entry->scale), std::nullopt, false };
}

ShapePicture KLSelectionImageCapture::captureSelectedArea(const KLAnnotationObject &shape) const
{
    const QPainterPath path = screenPath(shape);
    const QRectF rect = KLCaptureShapeGeometry::captureRect(path.boundingRect(), shapeTypeOf(shape));
    if (rect.isEmpty())
        return noPicture();
    const platform::DisplayGeometry &geometry = mScreens.geometry();
    // The parts are held back until the last display is done, because the highest ratio among them
    // sets the picture's scale. With parts at ratios 1 and 2 the picture is made at 2 and the
    // first part is enlarged.
    QList<QImage> parts;
    QList<QRectF> places;
    qreal scale = 1.0;
    for (const platform::Display &display : geometry.displays()) {
        const QRectF place = display.frame.intersected(rect);
        // A mirror shows the picture of the display it mirrors.
        if (place.isEmpty() || display.mirrorOf != 0)
            continue;
        const platform::Result<QImage> part = KLMultipleScreenCapture::imageForDisplay(display.id, place, mWithCursor);
        if (!part)
            return part.error();
        scale = std::max(scale, part->devicePixelRatio());
        parts.append(*part);
        places.append(place);
    }
    QImage picture = blankPicture(rect, scale);
    QPainter painter(&picture);
    const QTransform toPicture = screenToPicture(rect);
    clipToOutline(painter, toPicture.map(path), shapeTypeOf(shape));
    // mapRect returns an upright rectangle, so only the position is flipped and not the image. In
    // a capture rectangle with y from 200 to 350, a part from 200 to 300 is drawn from row 50 to
    // 150.
    for (qsizetype index = 0; index < parts.size(); ++index)
        painter.drawImage(toPicture.mapRect(places[index]), parts[index]);
    painter.end();
    bool retina = std::any_of(parts.cbegin(), parts.cend(), [](const QImage &part) { return part.devicePixelRatio() >= 2; });
    return withPicture(KLCaptureImageInfo { picture, float(scale), std::nullopt, scale >= 2 && !retina });
}

ShapePicture KLSelectionImageCapture::captureWindowObject(const KLAnnotationObject &shape) const
{
    if (shape->transformedPath().isEmpty())
        return noPicture();
    const QVariantMap info = shape->getInfo();
    qreal scale = 1.0;
    const QRectF bounds = screenPath(shape).boundingRect();
    // windowImage is handed a pointer to scale; what it leaves there, not the image's own ratio,
    // goes into the result.
    const platform::Result<QImage> picture = KLMultipleScreenCapture::windowImage(
        info.value(kWindowIdKey).toUInt(), bounds.topLeft(), mWithCursor, &scale);
    if (!picture)
        return picture.error();
    QImage image = *picture;
    if (mWithoutShadow)
        image = withoutFrame(image, info.value(kWindowIdKey).toUInt());
    image.setDevicePixelRatio(scale);
    return withPicture(KLCaptureImageInfo { image, float(scale), info.value(kWindowTitleKey).toString(), false });
}

ShapePicture KLSelectionImageCapture::captureScreenObjects(const KLAnnotationObjects &shapes) const
{
    QList<platform::Display> chosen;
    QRectF rect;
    for (const KLAnnotationObject &shape : shapes) {
        const std::optional<platform::Display> display = mScreens.geometry().display(shape->getInfo().value(KLCaptureShapeObject::kScreenIdKey).toUInt());
        if (!display)
            continue;
        chosen.append(*display);
        // The first frame is taken as it is and later ones widen it: two displays of 1920 by 1080
        // side by side give 3840 by 1080. Ids with no display were skipped above.
        rect = rect.isNull() ? display->frame : rect.united(display->frame);
    }
    if (rect.isEmpty())
        return noPicture();
    // One pixel per point whatever the displays' ratios, so a grab at ratio 2 is drawn at half its
    // pixel size. Stretches that no chosen display covers stay transparent.
    QImage picture = blankPicture(rect, 1.0);
    QPainter painter(&picture);
    const QTransform toPicture = screenToPicture(rect);
    for (const platform::Display &display : chosen) {
        const platform::Result<QImage> image = KLMultipleScreenCapture::imageForDisplay(display.id, display.frame, mWithCursor);
        if (!image)
            return image.error();
        painter.drawImage(toPicture.mapRect(display.frame), *image);
    }
    painter.end();
    return withPicture(KLCaptureImageInfo { picture, 1.0f, std::nullopt, false });
}

ShapePicture KLSelectionImageCapture::cropFromFrozenImage(const KLAnnotationObject &shape, const QImage &frozen) const
{
    const QPainterPath path = screenPath(shape);
    const QRectF rect = KLCaptureShapeGeometry::captureRect(path.boundingRect(), shapeTypeOf(shape));
    if (rect.isEmpty())
        return noPicture();
    // Tested after the empty rectangle, so a shape without area is passed over and only one that
    // needs the pixels reports the failure.
    if (frozen.isNull())
        return platform::captureError(platform::kCaptureFailed, QStringLiteral("helper"),
                                      QStringLiteral("The screens were not pictured when they froze."));
    const qreal scale = frozen.devicePixelRatio();
    QImage picture = blankPicture(rect, scale);
    const QRectF desktop = mScreens.geometry().unionDisplayRect();
    QPainter painter(&picture);
    const QTransform toPicture = screenToPicture(rect);
    clipToOutline(painter, toPicture.map(path), shapeTypeOf(shape));
    // The whole desktop is drawn shifted and the picture's edges cut it. With a desktop of 1920 by
    // 1080 at (0, 0) and a rectangle at (100, 200) sized 300 by 150, the image is placed at (-100,
    // -730).
    painter.drawImage(toPicture.mapRect(desktop), frozen);
    painter.end();
    return withPicture(KLCaptureImageInfo { picture, float(scale), std::nullopt, false });
}
