#pragma once

#include "platform/graphics/BezierPath.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class KLImageObject;

// What the files of an image document's pictures hold, so that a save writes
// only the pictures that changed since their files were last written or
// read: a record of each picture file, the base picture as captured (already
// encoded) until a save writes it, and the files of pictures removed from the
// document, which the next save removes unless a picture uses them again.
// Saves read it off the main thread: each call takes its lock.
class KLWrittenPictures
{
public:
    // What the file of a picture was last written (or read) from.
    struct Record
    {
        std::weak_ptr<KLImageObject> object;
        QString name;
        quint64 generation = 0;
        QList<platform::BezierPath> eraserPaths;
        QList<platform::BezierPath> maskPaths;

        // Whether the picture is still the one recorded.
        bool matches(const KLImageObject &image) const;
    };
    static Record recordOf(const std::shared_ptr<KLImageObject> &image);

    // Forgets the records and the removed files.
    void clear();
    // Forgets the records, as the pixels are let go.
    void forgetRecords();
    // Records each picture whose file exists, in place of every record.
    void rememberAsRead(const QList<std::shared_ptr<KLImageObject>> &images);
    // Whether the picture's file holds it as it is.
    bool holds(const KLImageObject &image) const;
    // Whether the picture's file is missing or holds another picture.
    bool needsWriting(const KLImageObject &image) const;

    // Keeps the base picture's encoded form as captured.
    void keepCaptured(const std::shared_ptr<KLImageObject> &image, const QByteArray &data);
    // The encoded form while the picture is still the one captured; else empty.
    QByteArray capturedDataFor(const KLImageObject &image) const;

    void noteRemoved(const QString &name);
    // A picture uses the file again (an undone removal).
    void noteUsedAgain(const QString &name);
    QList<QString> removedNames() const;

    // A save wrote these pictures and removed these files: the pictures'
    // records replace those of the same objects (and those whose objects
    // are gone), the names are forgotten and the captured form goes.
    void didWrite(const std::vector<Record> &pictures, const QStringList &removedNames);

private:
    mutable std::mutex mLock;
    std::vector<Record> mRecords;
    QSet<QString> mRemovedNames;
    Record mCaptured;
    QByteArray mCapturedData;
};
