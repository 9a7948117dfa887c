/*
 * Wraps a QCursor, of a system shape or made from an image in the main bundle, together with its
 * image name and hot spot in a Data that stays constant once made. The system cursors are made at
 * their first call and kept; named() keeps those made from images in a cache. A Cursor without
 * Data stands for a failed lookup, and its accessors answer with defaults.
 */
#include "platform/ui/Cursor.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Error.h"
#include "platform/graphics/ImageIO.h"

#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPixmap>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcCursor, "pixmosa.platform.ui.cursor")

const QStringList kImageExtensions = { QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("tif") };

QString imagePath(const QString &imageName)
{
    const Bundle &bundle = Bundle::mainBundle();
    const QFileInfo info(imageName);
    // A name with a suffix is looked up as it stands, so "grab.open.png" is asked for as
    // "grab.open" and "png". One without is tried as png, tiff and tif, and the first found wins.
    if (!info.suffix().isEmpty())
        return bundle.pathForResource(info.completeBaseName(), info.suffix());
    for (const QString &extension : kImageExtensions)
        if (QString path = bundle.pathForResource(imageName, extension); !path.isEmpty())
            return path;
    return {};
}
} // namespace

struct Cursor::Data
{
    QString imageName;
    QPointF hotSpot;
    QCursor cursor;
};

Cursor Cursor::systemCursor(Qt::CursorShape shape)
{
    return Cursor(std::make_shared<const Data>(Data { QString(), QPointF(), QCursor(shape) }));
}

Cursor Cursor::arrowCursor()
{
    static const Cursor cursor = systemCursor(Qt::ArrowCursor);
    return cursor;
}

Cursor Cursor::openHandCursor()
{
    static const Cursor cursor = systemCursor(Qt::OpenHandCursor);
    return cursor;
}

Cursor Cursor::closedHandCursor()
{
    static const Cursor cursor = systemCursor(Qt::ClosedHandCursor);
    return cursor;
}

Cursor Cursor::crosshairCursor()
{
    static const Cursor cursor = systemCursor(Qt::CrossCursor);
    return cursor;
}

Cursor Cursor::IBeamCursor()
{
    static const Cursor cursor = systemCursor(Qt::IBeamCursor);
    return cursor;
}

Cursor Cursor::pointingHandCursor()
{
    static const Cursor cursor = systemCursor(Qt::PointingHandCursor);
    return cursor;
}

Cursor Cursor::named(const QString &imageName, const QPointF &hotSpot)
{
    static QHash<QString, Cursor> cache;
    if (const auto cached = cache.constFind(imageName); cached != cache.cend())
        return *cached;
    const QString path = imagePath(imageName);
    const Result<QImage> image = path.isEmpty()
        ? Result<QImage>(Error::make(QStringLiteral("CursorError"), 1, QStringLiteral("no such image")))
        : ImageIO::read(path);
    // A failure is logged and not cached, so the next call with this name tries again.
    if (!image) {
        qCWarning(lcCursor) << "The cursor image" << imageName
                            << "could not be read:" << image.error().localizedDescription();
        return {};
    }
    // QCursor takes whole pixels: a hot spot of 7.4, 3.6 becomes 7, 4, while hotSpot() still
    // answers 7.4, 3.6.
    const QPoint hot = hotSpot.toPoint();
    const Cursor cursor(std::make_shared<const Data>(
        Data { imageName, hotSpot, QCursor(QPixmap::fromImage(*image), hot.x(), hot.y()) }));
    cache.insert(imageName, cursor);
    return cursor;
}

QString Cursor::imageName() const
{
    return mData ? mData->imageName : QString();
}

QPointF Cursor::hotSpot() const
{
    return mData ? mData->hotSpot : QPointF();
}

QCursor Cursor::qCursor() const
{
    // Without Data this is Qt's default cursor, the arrow.
    return mData ? mData->cursor : QCursor();
}

} // namespace platform
