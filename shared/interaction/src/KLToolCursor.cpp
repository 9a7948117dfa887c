/*
 * Turns bundled PNG images into cursors and keeps each one by image name, so that repeated lookups
 * share a pixmap and compare as the same cursor.
 */
#include "shared/interaction/KLToolCursor.h"

#include "shared/values/KLBundleImageLoader.h"

#include <QHash>
#include <QImage>
#include <QPixmap>

QCursor KLToolCursor::named(const QString &imageName, const QPoint &hotSpot, Qt::CursorShape fallback)
{
    static QHash<QString, QCursor> cursors;
    const auto cached = cursors.constFind(imageName);
    if (cached != cursors.cend())
        return *cached;
    const QImage image = KLBundleImageLoader::imageNamed(imageName + QStringLiteral(".png"));
    // The fallback is not cached, so the next call looks for the image again.
    if (image.isNull())
        return QCursor(fallback);
    const QCursor cursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
    cursors.insert(imageName, cursor);
    return cursor;
}

bool KLToolCursor::isSameCursor(const QCursor &first, const QCursor &second)
{
    if (first.shape() != second.shape())
        return false;
    if (first.shape() != Qt::BitmapCursor)
        return true;
    // Copies of one pixmap share a cache key, so no pixels are compared.
    return first.pixmap().cacheKey() == second.pixmap().cacheKey() && first.hotSpot() == second.hotSpot();
}
