#pragma once

#include "app/capture/KLCaptureDocumentCreator.h"

// Where the helper's results go until the document engine takes them: they
// are logged and dropped. Replaced by the engine's own creator.
class KLDocumentEngineStandIn : public KLCaptureDocumentCreator
{
public:
    void createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType) override;
    void createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool quickly) override;
};
