#pragma once

#include "shared/records/KLCaptureResult.h"
#include "shared/records/KLRecordingResult.h"

#include "platform/foundation/Error.h"

// What saves a finished capture or recording into the library while the main
// application is away. Each answers the failure, null once the document and
// its database row exist.
class KLCaptureSaver
{
public:
    virtual ~KLCaptureSaver() = default;

    [[nodiscard]] virtual platform::Error saveCapturedImageInfo(const KLCaptureResult &result) = 0;
    [[nodiscard]] virtual platform::Error saveMovieDocumentWithInfo(const KLRecordingResult &result) = 0;
};
