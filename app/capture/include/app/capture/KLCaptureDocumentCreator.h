#pragma once

#include "shared/records/KLCaptureResult.h"

#include <QString>

// Where the helper's results become documents of the library: the document
// engine's creating calls. Document types: 0 images from a capture, 4 a
// screen recording's movie.
class KLCaptureDocumentCreator
{
public:
    static constexpr qint64 kCaptureDocumentType = 0;
    static constexpr qint64 kScreenRecordingDocumentType = 4;

    virtual ~KLCaptureDocumentCreator() = default;

    // One image document per image, in order; images without data are never passed.
    virtual void createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType) = 0;
    // A movie document of the movie file inside a document folder; quickly:
    // without the interface's updates (the application quits).
    virtual void createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool quickly) = 0;
};
