#include "shared/ui/KLInterfaceImages.h"

#include "shared/svg/CSVGImage.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPixmap>

#include <mutex>

namespace {

Q_LOGGING_CATEGORY(lcInterfaceImages, "pixmosa.shared.ui.images")

// Artwork recorded once and replayed at the scale of each drawing.
class ArtworkRepresentation final : public platform::Image::Representation
{
public:
    explicit ArtworkRepresentation(std::unique_ptr<CSVGImage> artwork) : mArtwork(std::move(artwork)) {}

    QSizeF size() const override { return mArtwork->size(); }
    void drawInRect(platform::GraphicsContext &context, const QRectF &rect) const override
    {
        // The artwork sets opacities of its own: a faded image fades as one,
        // and one blended blends as one.
        const bool asOne = context.alpha() < 1.0 || context.blendMode() != platform::BlendMode::Normal;
        if (asOne)
            context.beginTransparencyLayer();
        // The artwork draws y-up: in a flipped context it is mirrored back
        // within its rect, so that it stands upright there too.
        context.saveGraphicsState();
        if (context.isFlipped()) {
            context.translate(0, 2 * rect.y() + rect.height());
            context.scale(1, -1);
        }
        mArtwork->drawInRect(rect);
        context.restoreGraphicsState();
        if (asOne)
            context.endTransparencyLayer();
    }

private:
    std::unique_ptr<CSVGImage> mArtwork;
};

QString resourceFile(const QString &name)
{
    const QDir resources(platform::Bundle::mainBundle().resourcePath());
    if (!QFileInfo(name).suffix().isEmpty())
        return resources.filePath(name);
    for (const char *extension : { ".svg", ".png", ".tiff" }) {
        const QString path = resources.filePath(name + QLatin1String(extension));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

platform::Image readImage(const QString &name, const QString &path)
{
    if (path.endsWith(QLatin1String(".svg"))) {
        std::unique_ptr<CSVGImage> artwork = CSVGImage::imageWithContentsOfFile(path);
        if (!artwork)
            return {};
        return platform::Image(std::make_shared<ArtworkRepresentation>(std::move(artwork)), name);
    }
    const platform::Result<QImage> bitmap = platform::ImageIO::read(path);
    return bitmap ? platform::Image(*bitmap, name) : platform::Image();
}

} // namespace

platform::Image KLInterfaceImages::imageNamed(const QString &name)
{
    // By file: a name with and without its extension is the same picture.
    static std::mutex cacheMutex;
    static QHash<QString, platform::Image> cache;
    const QString path = resourceFile(name);
    const std::lock_guard lock(cacheMutex);
    if (const auto cached = cache.constFind(path); cached != cache.cend())
        return *cached;
    const platform::Image image = path.isEmpty() ? platform::Image() : readImage(QFileInfo(path).completeBaseName(), path);
    if (image.isNull()) {
        qCWarning(lcInterfaceImages) << "The interface image" << name << "is missing or unreadable";
        return image;
    }
    cache.insert(path, image);
    return image;
}

QIcon KLInterfaceImages::iconNamed(const QString &name)
{
    const platform::Image image = imageNamed(name);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image.bitmap(2.0)));
}
