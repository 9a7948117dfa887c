/*
 * Remembers which state of each image's picture is on disk, so that an unchanged picture need not
 * be written again. A record pairs a weak reference to the image with its name, picture
 * generation, eraser paths and mask paths; a difference in one of them makes the picture count as
 * changed. One lock guards the records, the removed names and the single captured picture.
 */
#include "shared/capturedocuments/KLWrittenPictures.h"

#include "shared/annotations/KLImageObject.h"

#include <QFileInfo>

#include <algorithm>

bool KLWrittenPictures::Record::matches(const KLImageObject &image) const
{
    // An expired reference gives null, so a new image at a freed one's address does not match its
    // record.
    return object.lock().get() == &image && name == image.imageName() && generation == image.pictureGeneration()
        && eraserPaths == image.eraserPaths() && maskPaths == image.maskPaths();
}

KLWrittenPictures::Record KLWrittenPictures::recordOf(const std::shared_ptr<KLImageObject> &image)
{
    return { image, image->imageName(), image->pictureGeneration(), image->eraserPaths(), image->maskPaths() };
}

void KLWrittenPictures::clear()
{
    std::lock_guard lock(mLock);
    mRecords.clear();
    mRemovedNames.clear();
}

void KLWrittenPictures::forgetRecords()
{
    std::lock_guard lock(mLock);
    mRecords.clear();
}

void KLWrittenPictures::rememberAsRead(const QList<std::shared_ptr<KLImageObject>> &images)
{
    std::lock_guard lock(mLock);
    mRecords.clear();
    for (const std::shared_ptr<KLImageObject> &image : images) {
        // An image without a file gets no record, so needsWriting answers true for it.
        if (!image->imagePath().isEmpty() && QFileInfo::exists(image->imagePath()))
            mRecords.push_back(recordOf(image));
    }
}

bool KLWrittenPictures::holds(const KLImageObject &image) const
{
    std::lock_guard lock(mLock);
    return std::any_of(mRecords.cbegin(), mRecords.cend(), [&](const Record &record) { return record.matches(image); });
}

bool KLWrittenPictures::needsWriting(const KLImageObject &image) const
{
    // A matching record is not enough when the file itself has gone.
    if (!QFileInfo::exists(image.imagePath()))
        return true;
    std::lock_guard lock(mLock);
    for (const Record &record : mRecords) {
        if (record.object.lock().get() == &image)
            return !record.matches(image);
    }
    return true;
}

void KLWrittenPictures::keepCaptured(const std::shared_ptr<KLImageObject> &image, const QByteArray &data)
{
    std::lock_guard lock(mLock);
    mCaptured = recordOf(image);
    mCapturedData = data;
}

QByteArray KLWrittenPictures::capturedDataFor(const KLImageObject &image) const
{
    std::lock_guard lock(mLock);
    // Captured data is given out only while the image is unchanged since keepCaptured.
    return mCaptured.matches(image) ? mCapturedData : QByteArray();
}

void KLWrittenPictures::noteRemoved(const QString &name)
{
    std::lock_guard lock(mLock);
    mRemovedNames.insert(name);
}

void KLWrittenPictures::noteUsedAgain(const QString &name)
{
    std::lock_guard lock(mLock);
    mRemovedNames.remove(name);
}

QList<QString> KLWrittenPictures::removedNames() const
{
    std::lock_guard lock(mLock);
    return mRemovedNames.values();
}

void KLWrittenPictures::didWrite(const std::vector<Record> &pictures, const QStringList &removedNames)
{
    std::lock_guard lock(mLock);
    mCaptured = {};
    mCapturedData.clear();
    for (const Record &picture : pictures) {
        const std::shared_ptr<KLImageObject> object = picture.object.lock();
        // Drops this image's older record, and also those of images that no longer exist.
        std::erase_if(mRecords, [&](const Record &record) {
            const std::shared_ptr<KLImageObject> other = record.object.lock();
            return !other || other == object;
        });
        // Keeps the record passed in, not a fresh one: if generation 4 was written and the image
        // is now at 5, it still needs writing.
        if (object)
            mRecords.push_back(picture);
    }
    for (const QString &name : removedNames)
        mRemovedNames.remove(name);
}
