#pragma once

#include "QFRequest/QFBaseRequest.h"

#include "shared/export/KLExportDestination.h"

#include "platform/av/MediaTimeRange.h"
#include "platform/foundation/Error.h"

#include <QImage>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class KLDocument;
class KLImageDocument;
class KLMovieDocument;
class KLWorkerJob;
struct KLMovieRenderSettings;
namespace platform {
class Clock;
class ClockTicker;
} // namespace platform

// The entries of an export's result: the file written (a local path), the
// document it came from (std::shared_ptr<KLDocument>) and, when asked for,
// the copy of the document's bundle in the temporary folder.
inline const QString kExportedFileURL = QStringLiteral("kExportedFileURL");
inline const QString kExportSourceDocument = QStringLiteral("kExportSourceDocument");
inline const QString kExportedKelvanoDocumentURL = QStringLiteral("kExportedKelvanoDocumentURL");

// One capture document becomes one file: the single road out of the library
// as a file. An image document is drawn with its annotations and written in
// the type asked for (an export MIME type, KLImageExporter), at the
// document's density or, with "ScaleDownImage" 1, scaled down to 72 pixels per
// inch; the type of the document extension copies the bundle. An unedited
// movie is copied byte for byte as its recording, unless
// shouldExportNonEditedVideo() asks for it to be encoded again (never into a
// folder of a document bundle); an edited one is rendered from its project
// (its annotations drawn into the frames, its sound mixed) with the encoder
// settings of videoPreset() (KLAVAssetExportSettings), the whole movie or
// exportTimeRange() when shouldTrim(). The render runs in the worker process
// ("renderMovie", KLMovieRenderSettings: the project as the editor has it,
// saved or not), so that a crash there fails the export and leaves the
// editor and its edits as they were. A rendered movie's file takes the
// extension videoExportedFileType() (else that of the recording), and its
// container follows it: "mov" QuickTime, "mp4" MPEG-4, "m4v" M4V. The
// display does not sleep while a movie is exported. The document's tags go
// to the file ("user.xdg.tags").
//
// The file is written under a hidden name beside its destination and takes
// the destination's name only when whole (KLExportDestination): a failure
// leaves no partial file, and a file that was there stays untouched unless
// it is replaced by the whole export. The one resolved output path
// (resolvedOutputPath()) is the file written, tagged, removed on failure and
// reported under kExportedFileURL.
//
// Two forms: performRequest() exports on the calling thread (a request
// operation's worker) and reports to the delegate, with simulated progress;
// performRequestSynchronously() calls a block instead and reports nothing.
// Either way the document is loaded on that thread when it is not loaded
// (and unloaded afterwards), and the drawing, which reads what the editor
// edits, is done on the main thread, as is the reading of a movie's project.
// A rendering reports its measured progress; cancelling it stops it before
// its next frame, leaves no file and ends the request cancelled. The
// thread a rendering runs on waits for it in an event loop of its own.
class KLExportRequest : public QFBaseRequest
{
public:
    using Document = std::shared_ptr<KLDocument>;
    using Completion = std::function<void(const QVariantMap &info, const platform::Error &error)>;

    KLExportRequest(Document sourceDocument, QString exportedFilePath, QString exportedFileType);
    ~KLExportRequest() override;

    Document sourceDocument() const { return mSourceDocument; }
    QString exportedFilePath() const { return mExportedFilePath; }
    QString exportedFileType() const { return mExportedFileType; }
    // The file the export writes and reports.
    QString resolvedOutputPath() const;

    // Also copy the document's bundle into temporaryFolder() and report it.
    bool shouldExportKelvanoDocument() const { return mShouldExportKelvanoDocument; }
    void setShouldExportKelvanoDocument(bool copy) { mShouldExportKelvanoDocument = copy; }
    // Where that copy goes: a private folder of the caller's.
    QString temporaryFolder() const { return mTemporaryFolder; }
    void setTemporaryFolder(const QString &folder) { mTemporaryFolder = folder; }
    // Encode unedited movies again instead of copying their recording.
    bool shouldExportNonEditedVideo() const { return mShouldExportNonEditedVideo; }
    void setShouldExportNonEditedVideo(bool render) { mShouldExportNonEditedVideo = render; }
    // The extension of a rendered movie; empty keeps that of the recording.
    QString videoExportedFileType() const { return mVideoExportedFileType; }
    void setVideoExportedFileType(const QString &extension) { mVideoExportedFileType = extension; }
    // The export preset of a rendering (KLAVAssetExportSettings); empty for the highest quality.
    QString videoPreset() const { return mVideoPreset; }
    void setVideoPreset(const QString &preset) { mVideoPreset = preset; }
    // Render only exportTimeRange() (the movie's time).
    bool shouldTrim() const { return mShouldTrim; }
    void setShouldTrim(bool trim) { mShouldTrim = trim; }
    platform::MediaTimeRange exportTimeRange() const { return mExportTimeRange; }
    void setExportTimeRange(const platform::MediaTimeRange &range) { mExportTimeRange = range; }
    // A picture written instead of the document's own drawing (images).
    QImage exportImage() const { return mExportImage; }
    void setExportImage(const QImage &image) { mExportImage = image; }
    // What becomes of an item already at the output path (replaced by default).
    KLExportDestination::Existing existing() const { return mExisting; }
    void setExisting(KLExportDestination::Existing existing) { mExisting = existing; }
    // The clock of the simulated progress (the steady clock unless set).
    void setClock(platform::Clock &clock) { mClock = &clock; }

    void performRequest() override;
    // Exports on the calling thread and hands the result to the block before
    // it returns; the request ends completed or failed, reporting nothing.
    void performRequestSynchronously(const Completion &completion);
    // A request not yet performed ends cancelled; a rendering stops and ends
    // cancelled; any other export under way finishes its file.
    void cancelRequest() override;

    // The document's picture as an export writes it: drawn with its
    // annotations, scaled down to 72 pixels per inch when "ScaleDownImage" is 1.
    static QImage scaleDownIfRequired(const QImage &image, const KLDocument &document);
    // The factor of the picture's density over 72 pixels per inch, else the document's scale.
    static double densityFactor(const QImage &image, const KLDocument &document);

private:
    struct Outcome
    {
        QVariantMap info;
        platform::Error error;
        bool cancelled = false;
    };

    Outcome executeRequest();
    platform::Error exportImageDocument(const std::shared_ptr<KLImageDocument> &document);
    platform::Error writeImageFile(const std::shared_ptr<KLImageDocument> &document);
    platform::Error exportMovieDocument(const std::shared_ptr<KLMovieDocument> &document);
    platform::Error exportDocumentPackage();
    platform::Error copyMovieFile(const QString &moviePath);
    platform::Error renderMovie(const std::shared_ptr<KLMovieDocument> &document);
    platform::Error runRenderJob(const KLMovieRenderSettings &settings);
    platform::Result<QImage> documentImage(const std::shared_ptr<KLImageDocument> &document);
    bool isOwnDocumentType() const;
    QVariantMap resultInfo();
    void appendTags();
    void startProgressSimulation();
    void stopProgressSimulation();
    void incrementProgress();
    void updateProgress(double progress);

    Document mSourceDocument;
    QString mExportedFilePath;
    QString mExportedFileType;
    bool mShouldExportKelvanoDocument = false;
    bool mShouldExportNonEditedVideo = false;
    QString mVideoExportedFileType;
    QString mVideoPreset;
    bool mShouldTrim = false;
    platform::MediaTimeRange mExportTimeRange;
    // The rendered movie's file, once chosen (its extension may differ from the destination's).
    QString mRenderedPath;
    // The render job under way (on the export's thread), for cancelRequest() from another thread.
    mutable std::mutex mSessionLock;
    KLWorkerJob *mJob = nullptr;
    bool mRenderCancelled = false;
    QString mTemporaryFolder;
    QImage mExportImage;
    KLExportDestination::Existing mExisting = KLExportDestination::Existing::Replace;
    platform::Clock *mClock = nullptr;
    // Main thread only.
    std::unique_ptr<platform::ClockTicker> mProgressSimulateTimer;
};
