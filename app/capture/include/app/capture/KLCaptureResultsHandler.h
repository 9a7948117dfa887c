#pragma once

#include "shared/records/KLCaptureResult.h"
#include "shared/records/KLRecordingResult.h"

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class KLCaptureAndRecordProcessHandler;
class KLCaptureDocumentCreator;

// What the main application does with what the helper hands back: images
// become documents through the document engine, a finished recording's
// folder is taken into the library and becomes a movie document, failures
// are told and the main window comes back, and the status bits follow the
// capture and the recording; the capture bit (0x02) is cleared at every end
// of a capture. Only document folders from where this program sends the
// recordings are taken: a temporary folder below the configured recording
// folder, or a document of the library. Main thread only.
class KLCaptureResultsHandler
{
public:
    inline static const QString kRecordDocumentPathKey = QStringLiteral("RecordDocumentPath");
    inline static const QString kShowKelvanoAfterCaptureKey = QStringLiteral("ShowKelvanoAfterCapture");

    KLCaptureResultsHandler(KLCaptureAndRecordProcessHandler &process, KLCaptureDocumentCreator &documents);

    // The served calls; a malformed result is refused with its error.
    platform::Error captureDidEndWithInfo(const QVariant &result);
    platform::Error captureDidEndWithImage(const QVariant &image);
    void captureDidCancelled();
    void captureDidEndwithError(const QVariant &error);
    void recordingDidBegin();
    void recordingDidEnterBlockingMode();
    platform::Error recordingDidEndWithInfo(const QVariant &result);
    void recordingDidEndwithError(const QVariant &errorInfo);
    void recordDidCancelled();
    void importItems(const QVariant &paths);

    void captureWillBegin();
    void captureDidEnd();

    // Whether the folder of a finished recording may be taken: below the
    // temporary recording folder when it lies there, else inside the library.
    static bool isAcceptedRecordingFolder(const QString &folder, bool savedInTempLocation);
    // The temporary recording folder: the folder of "RecordDocumentPath".
    static QString temporaryRecordingFolder();

private:
    void failCapture();
    platform::Result<QString> moviePathForRecording(const KLRecordingResult &result);

    KLCaptureAndRecordProcessHandler &mProcess;
    KLCaptureDocumentCreator &mDocuments;
};
