/*
 * Loads SVG artwork by name from the main bundle and draws it through bitmaps rendered for the
 * scale in use. Copies of an image share one Artwork, which holds the vector picture and its
 * renderings, and named() keeps each loaded Artwork for the life of the process. Drawing takes the
 * scale from the current context, fetches the matching pixels and maps the source rectangle onto
 * them. Both caches are plain hashes without a lock, so all use has to stay on one thread. An
 * image without artwork has no name or size and draws nothing.
 */
#include "shared/ui/KLInterfaceImage.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/BitmapContext.h"
#include "shared/svg/CSVGImage.h"

#include <QDir>
#include <QHash>
#include <QLoggingCategory>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcInterfaceImages, "pixmosa.shared.ui.images")

// The scale of the current context's device: pixels per point.
qreal deviceScale(const platform::GraphicsContext &context)
{
    const QTransform t = context.deviceTransform();
    // The root of the determinant's absolute value ignores flips and rotation: m11 = 2 and m22 =
    // -2 give -4, then 4, then 2. A transform that collapses to zero area counts as scale 1.
    const qreal scale = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    return scale > 0.0 ? scale : 1.0;
}

} // namespace

class KLInterfaceImage::Artwork
{
public:
    Artwork(QString name, std::unique_ptr<CSVGImage> image) : mName(std::move(name)), mImage(std::move(image)) { }

    const QString &name() const { return mName; }
    QSizeF size() const { return mImage->size(); }

    // The reference points into mPixels, and inserting another scale can invalidate it, so it
    // should be used at once or copied.
    const QImage &pixels(qreal scale)
    {
        // Half-pixel steps are fine enough for every screen scale.
        const int key = int(std::lround(scale * 2.0));
        auto found = mPixels.find(key);
        if (found == mPixels.end())
            found = mPixels.insert(key, render(key / 2.0));
        return *found;
    }

private:
    QImage render(qreal scale) const
    {
        // Rounding up keeps a partly covered last row or column: 10.5 points at 1.5 are 15.75, so
        // 16 pixels. The lower limit of 1 keeps very thin artwork from getting an empty bitmap.
        const QSize pixelSize(std::max(1, int(std::ceil(size().width() * scale))),
                              std::max(1, int(std::ceil(size().height() * scale))));
        std::unique_ptr<platform::BitmapContext> bitmap
            = platform::BitmapContext::create(pixelSize, platform::BitmapFormat::PremultipliedARGB32);
        if (!bitmap)
            return {};
        {
            // The bitmap is the current context only inside this block, so the previous one is
            // back in place before the image is taken.
            const platform::GraphicsContext::Scope current(*bitmap);
            bitmap->scale(scale, scale);
            mImage->drawInRect(QRectF(QPointF(), size()));
        }
        QImage image = bitmap->makeImage();
        // The ratio records the scale really rendered, which drawInRect reads back to convert
        // points into pixels.
        image.setDevicePixelRatio(scale);
        return image;
    }

    QString mName;
    std::unique_ptr<CSVGImage> mImage;
    QHash<int, QImage> mPixels;
};

KLInterfaceImage::KLInterfaceImage() = default;
KLInterfaceImage::~KLInterfaceImage() = default;
KLInterfaceImage::KLInterfaceImage(const KLInterfaceImage &) = default;
KLInterfaceImage &KLInterfaceImage::operator=(const KLInterfaceImage &) = default;

KLInterfaceImage::KLInterfaceImage(std::shared_ptr<Artwork> artwork) : mArtwork(std::move(artwork))
{
}

KLInterfaceImage KLInterfaceImage::named(const QString &name)
{
    static QHash<QString, std::shared_ptr<Artwork>> artworks;
    const QString path = QDir(platform::Bundle::mainBundle().resourcePath()).filePath(name + QStringLiteral(".svg"));
    if (const auto found = artworks.constFind(path); found != artworks.cend())
        return KLInterfaceImage(*found);
    std::unique_ptr<CSVGImage> image = CSVGImage::imageWithContentsOfFile(path);
    // A failure is not cached, so each later request for the name tries the file again and logs
    // again.
    if (!image) {
        qCWarning(lcInterfaceImages) << "The interface has no artwork named" << name;
        return {};
    }
    auto artwork = std::make_shared<Artwork>(name, std::move(image));
    artworks.insert(path, artwork);
    return KLInterfaceImage(artwork);
}

QString KLInterfaceImage::name() const
{
    return mArtwork ? mArtwork->name() : QString();
}

QSizeF KLInterfaceImage::size() const
{
    return mArtwork ? mArtwork->size() : QSizeF();
}

void KLInterfaceImage::drawInRect(const QRectF &rect, platform::BlendMode mode, qreal alpha) const
{
    drawInRect(rect, QRectF(QPointF(), size()), mode, alpha);
}

void KLInterfaceImage::drawInRect(const QRectF &rect, const QRectF &fromRect, platform::BlendMode mode,
                                  qreal alpha) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!mArtwork || !context || rect.isEmpty())
        return;
    // Pixels for the device's scale: a piece drawn at its own size maps pixel
    // to pixel, a stretched one is resampled smoothly.
    const QImage &pixels = mArtwork->pixels(deviceScale(*context));
    // Taken from the pixels, not from the device, since the two can differ. With a device scale of
    // 1.3 the pixels are at 1.5, and a source x of 4 points becomes 6.
    const qreal pixelsPerPoint = pixels.devicePixelRatio();
    const QRectF source(fromRect.x() * pixelsPerPoint, fromRect.y() * pixelsPerPoint,
                        fromRect.width() * pixelsPerPoint, fromRect.height() * pixelsPerPoint);
    context->saveGraphicsState();
    context->setBlendMode(mode);
    context->setAlpha(alpha);
    context->drawImage(pixels, rect, source);
    context->restoreGraphicsState();
}

// The scale is rounded to half steps here too, so the caller should read the image's device pixel
// ratio instead of assuming the scale it asked for.
QImage KLInterfaceImage::imageAtScale(qreal scale) const
{
    return mArtwork ? mArtwork->pixels(scale) : QImage();
}
