/*
 * Draws a reduced picture of the covered desktop. getDesktopImage paints each covered screen at
 * its place in one image spanning them all, either with its desktop picture or with the cover the
 * settings describe, and paintEvent scales the result into the widget.
 */
#include "helper/recording/KLDesktopOverlayPreview.h"

#include "helper/recording/KLDesktopHideSettings.h"

#include <QPainter>

KLDesktopOverlayPreview::KLDesktopOverlayPreview(QWidget *parent, KLDesktopCovers::Screens screens)
    : KLDesktopOverlayView(parent), mScreens(screens ? std::move(screens) : KLDesktopCovers::Screens(&KLDesktopCovers::attachedScreens))
{
}

QRectF KLDesktopOverlayPreview::aspectFittedRect(const QSizeF &aspect, const QRectF &bounds)
{
    return imageRect(3, aspect, bounds, 1.0);
}

// Pictures are loaded on first use and kept by display number, so repaints do not fetch them
// again; a later change of the desktop picture does not show in this preview.
const QImage &KLDesktopOverlayPreview::pictureOf(const KLDesktopCovers::Screen &screen) const
{
    auto found = mPictures.find(screen.display.id);
    if (found == mPictures.end())
        found = mPictures.insert(screen.display.id, desktopPicture(screen.display, screen.bounds));
    return *found;
}

QImage KLDesktopOverlayPreview::getDesktopImage() const
{
    const QList<KLDesktopCovers::Screen> screens = KLDesktopCovers::coveredScreens(mScreens());
    // The null image makes paintEvent draw nothing.
    if (screens.isEmpty())
        return {};
    QRectF unionRect;
    for (const KLDesktopCovers::Screen &screen : screens)
        unionRect = unionRect.united(screen.bounds);
    QImage image(unionRect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and gaps between screens of unequal size are not
    // painted over.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the union's corner to the image's origin. With screens 1920 wide at x -1920 and 0, the
    // union starts at -1920, so the left screen lands at 0 and the right one at 1920.
    painter.translate(-unionRect.topLeft());
    for (const KLDesktopCovers::Screen &screen : screens) {
        if (KLDesktopHideSettings::drawingMatrix() == KLDesktopHideSettings::DesktopPicture)
            painter.drawImage(screen.bounds, pictureOf(screen));
        else
            drawCover(painter, screen.bounds, screen.display.scale);
    }
    return image;
}

void KLDesktopOverlayPreview::paintEvent(QPaintEvent *)
{
    const QImage cover = getDesktopImage();
    if (cover.isNull())
        return;
    // Stays empty if no screen is marked as main; the image's own size then gives the shape.
    QRectF main;
    for (const KLDesktopCovers::Screen &screen : mScreens()) {
        if (screen.display.isMain)
            main = screen.bounds;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(aspectFittedRect(main.isEmpty() ? QSizeF(cover.size()) : main.size(), rect()), cover);
}
