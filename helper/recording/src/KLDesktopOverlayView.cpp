/*
 * Paints the cover that hides the desktop: a plain colour, a chosen image or a ready picture of
 * the desktop background. The setters store their value and request a repaint; paintEvent then
 * hands over to drawCover, which picks the kind of cover from KLDesktopHideSettings. The chosen
 * image and the picture built by desktopPicture both go through drawImage and imageRect, so the
 * same scaling numbers place both alike.
 */
#include "helper/recording/KLDesktopOverlayView.h"

#include "helper/recording/KLDesktopHideSettings.h"

#include "platform/capture/DesktopBackground.h"
#include "platform/capture/Display.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace {

// An image's own size: its size in points, of a display's pixels when it is as large as the display.
QSizeF ownSize(QSizeF size, const QRectF &bounds, qreal scaleFactor)
{
    // One side reaching the bounds is enough. On bounds of 1440 x 900 at factor 2, an image of
    // 2880 x 1800 becomes 1440 x 900, while one of 800 x 600 keeps its size.
    if ((size.width() >= bounds.width() || size.height() >= bounds.height()) && scaleFactor > 0)
        size /= scaleFactor;
    return size;
}

QRectF centred(const QSizeF &size, const QRectF &bounds)
{
    QRectF rect(QPointF(), size);
    rect.moveCenter(bounds.center());
    return rect;
}

QSizeF scaledToBounds(const QSizeF &size, const QRectF &bounds, Qt::AspectRatioMode mode)
{
    // An empty size has no aspect ratio to keep, so it stays empty instead of growing to the
    // bounds.
    return size.isEmpty() ? QSizeF() : size.scaled(bounds.size(), mode);
}

} // namespace

KLDesktopOverlayView::KLDesktopOverlayView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void KLDesktopOverlayView::setDesktopWinowImage(const QImage &image)
{
    mDesktopImage = image;
    update();
}

void KLDesktopOverlayView::setImagePath(const QString &path)
{
    // An unchanged path is read again only if the last load left no image, so new content under
    // the same path is not picked up once an image has loaded.
    if (path != mImagePath || mChosenImage.isNull())
        mChosenImage = path.isEmpty() ? QImage() : QImage(path);
    mImagePath = path;
    update();
}

void KLDesktopOverlayView::setImagescalingOption(int option)
{
    mScalingOption = option;
    update();
}

void KLDesktopOverlayView::setFillColor(const QColor &color)
{
    mFillColor = color;
    update();
}

// For an image of 1600 x 1200 in bounds of 1440 x 900, option 3 gives 1200 x 900 with bars at the
// sides, and option 4 gives 1440 x 1080, whose overhang drawImage clips. An unknown option gives
// an empty rectangle, which leaves just the fill.
QRectF KLDesktopOverlayView::imageRect(int option, const QSizeF &imageSize, const QRectF &bounds, qreal scaleFactor)
{
    if (imageSize.isEmpty())
        return {};
    switch (option) {
    case 1:
        return bounds;
    case 2:
    case 5:
        return centred(ownSize(imageSize, bounds, scaleFactor), bounds);
    case 3:
        return centred(scaledToBounds(imageSize, bounds, Qt::KeepAspectRatio), bounds);
    case 4:
        return centred(scaledToBounds(imageSize, bounds, Qt::KeepAspectRatioByExpanding), bounds);
    default:
        return {};
    }
}

void KLDesktopOverlayView::drawImage(QPainter &painter, const QImage &image, int option, const QRectF &bounds, const QColor &fill,
                                     qreal scaleFactor)
{
    painter.save();
    painter.setClipRect(bounds, Qt::IntersectClip);
    // The fill goes down first, since it shows beside a smaller image, through transparent pixels
    // and when there is no image.
    painter.fillRect(bounds, fill);
    const QRectF target = image.isNull() ? QRectF() : imageRect(option, QSizeF(image.size()) / image.devicePixelRatio(), bounds, scaleFactor);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (option == 5 && !target.isEmpty()) {
        // The tile is scaled to the target's size, because drawTiledPixmap repeats a pixmap
        // without scaling it to a rectangle.
        const QPixmap tile = QPixmap::fromImage(image.scaled(target.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // The pattern starts at the centred tile's corner.
        const QPointF phase(std::fmod(bounds.left() - target.left(), target.width()), std::fmod(bounds.top() - target.top(), target.height()));
        // The offset into the tile must not be negative, but fmod keeps the sign. With bounds from
        // 0 to 1440 and a tile 400 wide centred at 520, fmod(-520, 400) is -120, so 280 is used;
        // tiles then begin at 120 and 520.
        painter.drawTiledPixmap(bounds, tile, QPointF(phase.x() < 0 ? phase.x() + target.width() : phase.x(), phase.y() < 0 ? phase.y() + target.height() : phase.y()));
    } else if (!target.isEmpty()) {
        painter.drawImage(target, image);
    }
    painter.restore();
}

QImage KLDesktopOverlayView::composedBackground(const platform::DesktopBackground &background, const QSizeF &size, qreal scaleFactor)
{
    const qreal factor = scaleFactor > 0 ? scaleFactor : 1.0;
    // At least one pixel each way, as QPainter cannot paint on a null image.
    QImage composed((size * factor).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Set before the painter is made, so that drawing is in points: 1440 x 900 at factor 2 fills
    // 2880 x 1800 pixels.
    composed.setDevicePixelRatio(factor);
    QPainter painter(&composed);
    drawImage(painter, background.image, background.scaling, QRectF(QPointF(), size), background.colour, factor);
    return composed;
}

QImage KLDesktopOverlayView::desktopPicture(const platform::Display &display, const QRectF &globalBounds)
{
    // The background is looked up in pixels, so the bounds are multiplied by the display's scale
    // and rounded outwards to whole ones.
    const QRect pixels = QRectF(globalBounds.topLeft() * display.scale, globalBounds.size() * display.scale).toAlignedRect();
    const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return composedBackground(platform::DesktopBackground::forDisplay(pixels, display.name, dark), globalBounds.size(), display.scale);
}

void KLDesktopOverlayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawCover(painter, rect(), devicePixelRatioF());
}

void KLDesktopOverlayView::drawCover(QPainter &painter, const QRectF &bounds, qreal scaleFactor) const
{
    // The mode is read at paint time; a change of it shows with the next repaint.
    switch (KLDesktopHideSettings::drawingMatrix()) {
    case KLDesktopHideSettings::PlainColour:
        painter.fillRect(bounds, mFillColor);
        break;
    case KLDesktopHideSettings::ChosenImage:
        drawImage(painter, mChosenImage, mScalingOption, bounds, mFillColor, scaleFactor);
        break;
    case KLDesktopHideSettings::DesktopPicture:
        if (!mDesktopImage.isNull())
            painter.drawImage(bounds, mDesktopImage);
        break;
    default:
        break;
    }
}
