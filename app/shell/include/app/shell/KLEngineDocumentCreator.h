#pragma once

#include "app/capture/KLCaptureDocumentCreator.h"

// The helper's captures and recordings become documents of the library
// through the document engine. The documents of a capture are written when
// the first save of each has reported (DocumentSaveNotification); the library
// holds a document when the organizer lists it and its bundle has its
// description.
class KLEngineDocumentCreator : public KLCaptureDocumentCreator
{
public:
    QStringList createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType,
                                       WrittenHandler written) override;
    bool holdsDocumentAtPath(const QString &bundlePath) const override;
    void createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool quickly) override;

    // The document bundle "<name>.pixmosa" of its movie "<bundle>/Original/<name>.mov".
    static QString bundlePathOfMovie(const QString &moviePath);
};
