#pragma once

#include "shared/records/KLCaptureResult.h"

#include <QString>
#include <QStringList>

#include <functional>

// Where the helper's results become documents of the library: the document
// engine's creating calls. Document types: 0 images from a capture, 4 a
// screen recording's movie.
class KLCaptureDocumentCreator
{
public:
    static constexpr qint64 kCaptureDocumentType = 0;
    static constexpr qint64 kScreenRecordingDocumentType = 4;
    // Told once, on the main thread, when the documents of one call are all
    // written into the library (true) or one of them could not be (false).
    using WrittenHandler = std::function<void(bool written)>;

    virtual ~KLCaptureDocumentCreator() = default;

    // One image document per image, in order; images without data are never
    // passed. The answer holds each image's bundle path, empty where the
    // library took no document; the bundles are written afterwards.
    virtual QStringList createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType,
                                               WrittenHandler written)
        = 0;
    // Whether the library holds a document in that bundle, or the bundle is
    // whole on disk and the library's load lists it. A bundle a killed write
    // left unfinished is removed: its capture is made again in full.
    virtual bool holdsDocumentAtPath(const QString &bundlePath) const = 0;
    // A movie document of the movie file inside a document folder; quickly:
    // without the interface's updates (the application quits).
    virtual void createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool quickly) = 0;
};
