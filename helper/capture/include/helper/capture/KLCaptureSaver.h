#pragma once

#include "shared/records/KLCaptureResult.h"
#include "shared/records/KLRecordingResult.h"

#include "platform/foundation/Error.h"

#include <QImage>
#include <QList>

// What saves a finished capture or recording into the library while the main
// application is away. Each answers the failure, null once the document and
// its database row exist.
class KLCaptureSaver
{
public:
    virtual ~KLCaptureSaver() = default;

    // With the pixels each image was encoded from, where this process took
    // them (else none), so that they are not decoded again.
    [[nodiscard]] virtual platform::Error saveCapturedImageInfo(const KLCaptureResult &result,
                                                                const QList<QImage> &grabbedPixels)
        = 0;
    [[nodiscard]] virtual platform::Error saveMovieDocumentWithInfo(const KLRecordingResult &result) = 0;
};
