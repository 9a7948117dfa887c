#pragma once

#include "shared/records/KLCaptureResult.h"
#include "shared/records/KLKeptCaptures.h"
#include "shared/records/KLRecordingResult.h"

#include "platform/foundation/Error.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class KLCaptureAndRecordProcessHandler;
class KLCaptureDocumentCreator;

// What the main application does with what the helper hands back: images
// become documents through the document engine, a finished recording's
// folder is taken into the library and becomes a movie document, failures
// are told and the main window comes back (also after a capture's result,
// for which the helper sends nothing more), the capture bit (0x02) is
// cleared at every end of a capture, and the helper's reports move the
// recording's state (KLHelperRecording), from which its bits follow. Only document folders from where this program sends the
// recordings are taken: a temporary folder below the configured recording
// folder, or a document of the library.
//
// A captured image the helper keeps until the library holds it carries an
// identifier: its bundle is recorded under it (KLKeptCaptures) when the
// document is made, and once the documents of a capture are written the
// helper is told "capturesWereKept:". An image handed over again (this or an
// earlier run of the program ended before that) becomes no second document
// while its recorded bundle is in the library or still being written. Main
// thread only.
class KLCaptureResultsHandler
{
public:
    inline static const QString kRecordDocumentPathKey = QStringLiteral("RecordDocumentPath");
    inline static const QString kShowKelvanoAfterCaptureKey = QStringLiteral("ShowKelvanoAfterCapture");

    KLCaptureResultsHandler(KLCaptureAndRecordProcessHandler &process, KLCaptureDocumentCreator &documents,
                            KLKeptCaptures kept = KLKeptCaptures());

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

    // Whether the folder of a finished recording may be taken: below a
    // temporary recording folder when it lies there, else inside the library.
    static bool isAcceptedRecordingFolder(const QString &folder, bool savedInTempLocation);
    // The temporary recording folders: the default library's "Temp", where
    // the helper records, and the folder of "RecordDocumentPath" when set.
    static QStringList temporaryRecordingFolders();

private:
    void failCapture(const platform::Error &error = {});
    bool isTaken(const QString &identifier) const;
    void keepDocuments(const KLCaptureResult &images, const QStringList &handed);
    void confirmKept(const QStringList &identifiers);
    platform::Result<QString> moviePathForRecording(const KLRecordingResult &result);

    KLCaptureAndRecordProcessHandler &mProcess;
    KLCaptureDocumentCreator &mDocuments;
    KLKeptCaptures mKept;
    // The images whose documents are being written.
    QSet<QString> mWriting;
    // Dropped with the handler: a late report of written documents finds it gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
