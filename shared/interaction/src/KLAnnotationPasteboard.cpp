/*
 * Puts image annotations on the general pasteboard and builds new ones from it. Writing turns each
 * image into a dictionary and the list into a binary property list under one type; reading goes
 * the same way back. Both directions use the keys below, so a key or a value's format has to
 * change on both sides at once. A plain picture can also be put there as PNG.
 */
#include "shared/interaction/KLAnnotationPasteboard.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/geometry/BezierPathConvertor.h"

#include "platform/foundation/PropertyList.h"
#include "platform/graphics/Geometry.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QVariantList>

Q_LOGGING_CATEGORY(lcAnnotationPasteboard, "pixmosa.shared.interaction.pasteboard")

namespace {
const QString kImageDataKey = QStringLiteral("ImageData");
const QString kLocationKey = QStringLiteral("Shape_Location");
const QString kSizeKey = QStringLiteral("Shape_Size");
const QString kClipPathsKey = QStringLiteral("ClipPaths");
const QString kPngType = QStringLiteral("image/png");

QByteArray pngOf(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into `bytes`, which holds the encoded picture when save()
    // returns.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QVariantMap dictionaryOf(const KLImageObject &image)
{
    QVariantList clips;
    for (const platform::BezierPath &clip : image.clipPaths())
        clips.append(geometry::getPathInDictionary(clip));
    // A property list takes only plain values such as strings, data, lists and dictionaries, hence
    // the conversion of the picture, the geometry and the clip paths.
    return { { kImageDataKey, pngOf(image.image()) },
             { kLocationKey, platform::geom::stringFromPoint(image.location()) },
             { kSizeKey, platform::geom::stringFromSize(image.size()) },
             { kToolIdKey, image.toolId() },
             { kClipPathsKey, clips } };
}

std::shared_ptr<KLImageObject> imageFromDictionary(const QVariantMap &dictionary)
{
    QImage picture;
    // A missing or undecodable picture gives null, and the reader then leaves this entry out.
    if (!picture.loadFromData(dictionary.value(kImageDataKey).toByteArray(), "PNG"))
        return nullptr;
    // The unit rectangle is only a start; the stored size and location replace it below, the
    // location last, so that it is set on an image that already has its final size.
    std::shared_ptr<KLImageObject> image = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    image->setImage(picture);
    for (const QVariant &clip : dictionary.value(kClipPathsKey).toList()) {
        platform::BezierPath path;
        geometry::loadPathWithDictionary(path, clip.toMap());
        image->addClipPath(path);
    }
    image->setSize(platform::geom::sizeFromString(dictionary.value(kSizeKey).toString()));
    image->moveToLocation(platform::geom::pointFromString(dictionary.value(kLocationKey).toString()));
    image->setToolId(dictionary.value(kToolIdKey).toString());
    // The dictionary carries no lock state: a copy of a locked image comes back unlocked.
    image->setLockState(false);
    return image;
}
} // namespace

void KLAnnotationPasteboard::writeImageObjects(const QList<std::shared_ptr<KLImageObject>> &images)
{
    QVariantList entries;
    for (const std::shared_ptr<KLImageObject> &image : images)
        if (image)
            entries.append(dictionaryOf(*image));
    platform::Result<QByteArray> data = platform::PropertyList::write(entries, platform::PropertyList::Format::Binary);
    platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    // Cleared before the result is checked, so a failed write leaves no older contents that a
    // later paste could take for the new copy.
    pasteboard.clearContents();
    if (!data) {
        qCWarning(lcAnnotationPasteboard) << "copied annotations not written:" << data.error().localizedDescription();
        return;
    }
    pasteboard.setData(std::move(data).value(), kCopiedAnnotationDrawObjectType);
}

QList<std::shared_ptr<KLImageObject>> KLAnnotationPasteboard::readImageObjects()
{
    const QByteArray data = platform::Pasteboard::generalPasteboard().dataForType(kCopiedAnnotationDrawObjectType);
    if (data.isEmpty())
        return {};
    const platform::Result<QVariant> read = platform::PropertyList::read(data);
    if (!read) {
        qCWarning(lcAnnotationPasteboard) << "copied annotations not read:" << read.error().localizedDescription();
        return {};
    }
    QList<std::shared_ptr<KLImageObject>> images;
    // A bad entry costs only itself: three entries, one with a broken picture, give two images.
    for (const QVariant &entry : read.value().toList())
        if (std::shared_ptr<KLImageObject> image = imageFromDictionary(entry.toMap()))
            images.append(image);
    return images;
}

// Doesn't clear the pasteboard first, unlike writeImageObjects(). Calling that one afterwards
// clears this picture, so the order matters when both are wanted.
void KLAnnotationPasteboard::copyImageToClipboard(const QImage &picture)
{
    if (!picture.isNull())
        platform::Pasteboard::generalPasteboard().setData(pngOf(picture), kPngType);
}
