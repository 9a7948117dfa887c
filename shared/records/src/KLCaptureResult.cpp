/*
 * Writes the images of a capture as an array of dictionaries, in order, and reads them back.
 * Reading is all or nothing: one malformed entry fails the whole result, while an empty array
 * gives a result without images.
 */
#include "shared/records/KLCaptureResult.h"

#include "shared/records/KLRecordError.h"

#include "platform/foundation/PropertyList.h"

QVariantList KLCaptureResult::toPropertyList() const
{
    QVariantList list;
    for (const KLCaptureImage &image : images)
        list.append(image.toPropertyList());
    return list;
}

platform::Result<KLCaptureResult> KLCaptureResult::fromPropertyList(const QVariant &array)
{
    if (platform::PropertyList::kindOf(array) != platform::PropertyList::Kind::Array)
        return malformedRecordError(QStringLiteral("A capture result"), QStringLiteral("it is not an array"));
    KLCaptureResult result;
    const QVariantList list = array.toList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        platform::Result<KLCaptureImage> image = KLCaptureImage::fromPropertyList(list.at(i));
        if (!image) {
            // Entries count from 1 in the message, so index 0 is "entry 1". The description goes
            // in last, so a percent sign in it is not taken for a placeholder.
            return malformedRecordError(QStringLiteral("A capture result"),
                                        QStringLiteral("entry %1: %2").arg(i + 1).arg(image.error().localizedDescription()));
        }
        result.images.append(*image);
    }
    return result;
}
