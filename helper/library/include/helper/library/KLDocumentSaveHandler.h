#pragma once

#include "helper/capture/KLCaptureSaver.h"
#include "helper/library/KLDocumentPathGenerator.h"

#include "shared/records/KLKeptCaptures.h"

#include "platform/foundation/Error.h"

#include <QList>
#include <QStringList>

#include <memory>

class KLImageDocument;

// Saves captures and recordings into the library ("PackageLoaction ") while
// the main application is away. The library's database is opened when the
// handler is made (prepareForSaving) and closed when it goes (endSaving).
// A captured image becomes the same image document the main application
// makes of it, and a recording the same movie document around the movie the
// recorder wrote into its bundle (KLCaptureDocumentFactory), written as the
// main application writes them: the whole bundle in one change. An image
// that cannot be decoded is skipped, as the main application skips it.
//
// A document gets its database row only once its bundle is written; when a
// bundle or a row cannot be made, what this save already wrote is taken back
// and the save fails, so the caller keeps the result for the main
// application. Without the library's database nothing is saved. The bundle
// of an image with an identifier is recorded under it before it is written
// (KLKeptCaptures), so the image handed over again never becomes a second
// document.
//
// The newest saved document is kept under "LastSavedDocumentDetails" for the
// main application to select; with "CopyCaptureToClipBoard" on, the last
// image of a capture goes to the clipboard too ("ScaleDownImage" halves a
// capture of scale 2).
class KLDocumentSaveHandler : public KLCaptureSaver
{
public:
    // documentNames: every name the library holds, never given out again.
    explicit KLDocumentSaveHandler(const QStringList &documentNames);
    ~KLDocumentSaveHandler() override;

    // Opens the library's database when the library has one.
    void prepareForSaving();
    void endSaving();
    bool isPrepared() const { return mDatabaseOpen; }

    [[nodiscard]] platform::Error saveCapturedImageInfo(const KLCaptureResult &result, const QList<QImage> &grabbedPixels) override;
    [[nodiscard]] platform::Error saveMovieDocumentWithInfo(const KLRecordingResult &result) override;

    static void updateLastSavedDocumentWithKey(const QString &documentKey, qint32 mediaType);

private:
    using Document = std::shared_ptr<KLImageDocument>;

    platform::Error ensureDatabase();
    platform::Error saveImage(const KLCaptureImage &image, const QImage &grabbedPixels, QList<Document> &saved,
                              QStringList &keys);
    // Names the document and gives it a bundle in the library's "Images".
    void placeDocument(const Document &document);
    // The bundle a recording is a document in: one in the temporary folder is moved out first.
    platform::Result<QString> placeRecording(const KLRecordingResult &result);
    void addToClipBoard(const KLImageDocument &document) const;

    KLDocumentPathGenerator mPathGenerator;
    KLKeptCaptures mKept;
    bool mDatabaseOpen = false;
};
