#pragma once

#include "app/capture/KLCaptureDocumentCreator.h"

// The helper's captures and recordings become documents of the library
// through the document engine.
class KLEngineDocumentCreator : public KLCaptureDocumentCreator
{
public:
    void createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType) override;
    void createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool quickly) override;

    // The document bundle "<name>.pixmosa" of its movie "<bundle>/Original/<name>.mov".
    static QString bundlePathOfMovie(const QString &moviePath);
};
