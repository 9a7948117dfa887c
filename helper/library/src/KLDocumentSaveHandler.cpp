/*
 * Turns captures and recordings into document bundles in the library and adds a database row for
 * each. Both kinds of save first make sure the database is open, then place the bundle, write it,
 * add its row and note it as the last saved document. They differ on failure: an image save takes
 * back its bundles and rows, while a recording's movie is kept. The database interface is shared,
 * and mDatabaseOpen says whether this handler has it open.
 */
#include "helper/library/KLDocumentSaveHandler.h"

#include "KLLibraryLogging.h"

#include "helper/library/KLDocumentCopyToClipBoardOperation.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLCaptureDocumentFactory.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/FileUtilities.h"
#include "shared/utilities/KLUtilities.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace {

const QString kLastSavedDocumentKey = QStringLiteral("LastSavedDocumentDetails");
const QString kCopyCaptureToClipBoardKey = QStringLiteral("CopyCaptureToClipBoard");
const QString kScaleDownImageKey = QStringLiteral("ScaleDownImage");
const QString kErrorDomain = QStringLiteral("pixmosa.helper.library");

enum ErrorCode : qint64 { NoDatabase = 1,
                          NotWritten = 2,
                          NoRow = 3,
                          OutsideLibrary = 4 };

platform::Error saveError(ErrorCode code, const QString &description)
{
    return platform::Error::make(kErrorDomain, code, description);
}

KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}

// The row's key, empty when it could not be added.
QString addRow(QVariantMap &row)
{
    // The row is passed as a modifiable reference, and the key is read from it only after the add
    // has succeeded.
    if (database().addDocumentWithInfo(row) != KLDatabaseInterface::kResultDone)
        return {};
    return row.value(kDocumentKey).toString();
}

// The row the main application gives a new document of a capture.
QVariantMap imageRow(KLImageDocument &document)
{
    // The flag is set first because the row is built from the document's state.
    document.setDocumentIsAnnotated(false);
    return KLDocumentCreateAction::documentCreationInfo(document);
}

// Takes back what a failed save wrote.
void removeDocuments(const QList<std::shared_ptr<KLImageDocument>> &documents, const QStringList &keys)
{
    // There can be one key fewer than documents: the document whose row could not be added is in
    // the list without a key, and its bundle must still go.
    for (const QString &key : keys)
        database().deleteDocumentForKey(key);
    for (const std::shared_ptr<KLImageDocument> &document : documents)
        QDir(document->documentPath()).removeRecursively();
}

} // namespace

KLDocumentSaveHandler::KLDocumentSaveHandler(const QStringList &documentNames)
{
    mPathGenerator.setDocumentNamesList(documentNames);
    // This may leave the database closed without harm to later saves, since each of them tries
    // again through ensureDatabase.
    prepareForSaving();
}

KLDocumentSaveHandler::~KLDocumentSaveHandler()
{
    endSaving();
}

void KLDocumentSaveHandler::prepareForSaving()
{
    if (mDatabaseOpen)
        return;
    QString package = KLDocumentPathGenerator::packagePath();
    if (package.isEmpty()) {
        package = KLAppInfo::defaultPackageLocation();
        // Stored and not just used here, because the path generator reads the location from the
        // settings again for every document.
        KLUserDefaults::setObject(package, kPackageLocationKey);
    }
    const QString path = QDir(package).filePath(KLAppInfo::databaseFolderName() + QLatin1Char('/')
                                                + KLAppInfo::databaseFileName());
    // A library without a database file is an ordinary state: nothing is logged, and the handler
    // stays unprepared.
    if (!QFileInfo(path).isFile())
        return;
    mDatabaseOpen = database().openDatabase(path) && database().prepareDatabaseForReadAndWrite() == KLDatabaseInterface::kResultOk;
    if (!mDatabaseOpen)
        qCWarning(lcLibrary).noquote() << "the library's database could not be opened:" << path;
}

void KLDocumentSaveHandler::endSaving()
{
    if (!mDatabaseOpen)
        return;
    // Cleared before anything else, so a second call, such as the destructor's after an explicit
    // one, does nothing.
    mDatabaseOpen = false;
    // The interface is shared, so it may have been closed elsewhere in the meantime; then there is
    // nothing left to store or close.
    if (database().isDatabaseClosed())
        return;
    database().saveDatabaseInfo();
    database().closeDatabase();
}

platform::Error KLDocumentSaveHandler::ensureDatabase()
{
    // The main application may have made the library since.
    prepareForSaving();
    if (mDatabaseOpen)
        return {};
    return saveError(NoDatabase, QStringLiteral("the library has no database to add the document to"));
}

platform::Error KLDocumentSaveHandler::saveCapturedImageInfo(const KLCaptureResult &result, const QList<QImage> &grabbedPixels)
{
    if (const platform::Error error = ensureDatabase(); !error.isNull())
        return error;
    QList<Document> saved;
    QStringList keys;
    // The save is all or nothing: if the third of three images fails, the bundles and rows of the
    // first two are removed as well. Images and grabbed pixels are matched by index, and value()
    // yields a null image where the second list is shorter.
    for (qsizetype index = 0; index < result.images.size(); ++index) {
        if (const platform::Error error = saveImage(result.images.at(index), grabbedPixels.value(index), saved, keys); !error.isNull()) {
            removeDocuments(saved, keys);
            return error;
        }
    }
    // Nothing was saved because there were no images or none could be decoded. That is a success,
    // and the previous last saved document stays noted.
    if (saved.isEmpty())
        return {};
    // The key list cannot be empty here, since a successful saveImage adds to both lists or to
    // neither. The 0 matches the path generator's Image.
    updateLastSavedDocumentWithKey(keys.last(), 0);
    if (KLUserDefaults::boolForKey(kCopyCaptureToClipBoardKey))
        addToClipBoard(*saved.last());
    return {};
}

platform::Error KLDocumentSaveHandler::saveImage(const KLCaptureImage &image, const QImage &grabbedPixels,
                                                 QList<Document> &saved, QStringList &keys)
{
    // An image that yields no capture returns an empty error without touching the lists, so the
    // caller carries on with the next one.
    const std::optional<KLCaptureInfo> capture = KLCaptureInfo::fromCaptureImage(image, grabbedPixels);
    if (!capture)
        return {};
    // The callback gives the document its name and path while the factory is at work; both have to
    // be set on return, because the path is recorded straight afterwards.
    const Document document = KLCaptureDocumentFactory::documentOfCapture(
        *capture, kHelperScreenCapture, [this](const Document &placed) { placeDocument(placed); });
    // Before the bundle exists: an image handed over again finds it.
    if (image.captureIdentifier) {
        if (const platform::Error error = mKept.record(*image.captureIdentifier, document->documentPath()); !error.isNull())
            return error;
    }
    if (!document->saveDocument()) {
        // The document is not in the saved list yet, so the caller's clean-up would miss this
        // bundle; it is removed here.
        QDir(document->documentPath()).removeRecursively();
        return saveError(NotWritten, QStringLiteral("the document %1 could not be written: %2").arg(document->documentPath(), document->lastSaveError().localizedDescription()));
    }
    // Added before the row is attempted, so that a document without a row is still found by the
    // caller's clean-up.
    saved.append(document);
    QVariantMap row = imageRow(*document);
    const QString key = addRow(row);
    if (key.isEmpty())
        return saveError(NoRow, QStringLiteral("the document %1 got no database row").arg(document->documentName()));
    keys.append(key);
    return {};
}

void KLDocumentSaveHandler::placeDocument(const Document &document)
{
    const QString path
        = mPathGenerator.documentPathForMediaType(KLDocumentPathGenerator::Image, document->creationDate());
    // The name is taken back from the path because the generator may have had to number it: a
    // bundle called "Shot2" plus its extension gives "Shot2". Only the last extension is cut, so
    // dots within the name survive.
    document->setDocumentName(QFileInfo(path).completeBaseName());
    document->setDocumentPath(path);
}

platform::Error KLDocumentSaveHandler::saveMovieDocumentWithInfo(const KLRecordingResult &result)
{
    if (const platform::Error error = ensureDatabase(); !error.isNull())
        return error;
    // This holds for recordings in the temporary location too, so whatever is moved or written
    // below starts from a bundle within the library package.
    if (!platform::FileUtilities::isInsideFolder(result.recordDocumentPath, KLDocumentPathGenerator::packagePath()))
        return saveError(OutsideLibrary,
                         QStringLiteral("the recording %1 is not inside the library").arg(result.recordDocumentPath));
    const platform::Result<QString> bundlePath = placeRecording(result);
    if (!bundlePath)
        return bundlePath.error();
    const std::shared_ptr<KLMovieDocument> document = KLCaptureDocumentFactory::documentOfRecording(*bundlePath, kScreenRecording);
    // Checked before the document writes anything, so a bundle without a movie gets neither a
    // description nor a row.
    if (!QFileInfo(document->moviePath()).isFile())
        return saveError(NotWritten, QStringLiteral("the recording %1 holds no movie").arg(result.recordDocumentPath));
    // The movie stays whatever happens: only what the document adds to it is written.
    if (!document->saveDocument())
        return saveError(NotWritten, QStringLiteral("the movie document %1 could not be written: %2").arg(document->documentPath(), document->lastSaveError().localizedDescription()));
    QVariantMap row = KLDocumentCreateAction::documentCreationInfo(*document);
    const QString key = addRow(row);
    if (key.isEmpty())
        return saveError(NoRow, QStringLiteral("the movie document %1 got no database row").arg(document->documentName()));
    // The 1 matches the path generator's Video. It is noted only once the row exists, so the
    // stored key always came from a successful add.
    updateLastSavedDocumentWithKey(key, 1);
    return {};
}

// Every recording is made in the one place the temporary folder has for it,
// so one kept there would be written over by the next: it moves into the
// library's "Videos" first, under a name of its own, its movie named after it.
platform::Result<QString> KLDocumentSaveHandler::placeRecording(const KLRecordingResult &result)
{
    // A recording made outside the temporary location already has its own bundle and is used where
    // it lies.
    if (!result.savedInTempLocation)
        return result.recordDocumentPath;
    const QString destination = mPathGenerator.documentPathForMediaType(KLDocumentPathGenerator::Video, QDateTime::currentDateTime());
    // The claimed, empty folder is replaced in one step, so the name stays taken.
    std::error_code failure;
    // On POSIX systems a directory can be renamed onto another only if that one is empty, which
    // the freshly claimed folder is. The overload with an error code reports a failure without
    // throwing.
    std::filesystem::rename(result.recordDocumentPath.toStdString(), destination.toStdString(), failure);
    if (failure)
        return saveError(NotWritten, QStringLiteral("the recording %1 could not be moved into the library: %2").arg(result.recordDocumentPath, QString::fromStdString(failure.message())));
    // Worked out from the new location, because the movie has moved along with its bundle.
    const QString temporaryMovie = movieTempDocumentPath(destination);
    // For a bundle named "Clip2" the movie becomes "Clip2.mov" in the folder it is already in.
    const QString movie = QFileInfo(temporaryMovie).absolutePath() + u'/' + QFileInfo(destination).completeBaseName() + QStringLiteral(".mov");
    // A missing temporary movie is no error at this point; the caller's check of the document's
    // movie path decides whether there is one.
    if (QFileInfo::exists(temporaryMovie) && !QFile::rename(temporaryMovie, movie))
        return saveError(NotWritten, QStringLiteral("the recording's movie could not be renamed in %1").arg(destination));
    return destination;
}

void KLDocumentSaveHandler::updateLastSavedDocumentWithKey(const QString &documentKey, qint32 mediaType)
{
    // An empty key leaves the earlier entry as it is.
    if (documentKey.isEmpty())
        return;
    KLUserDefaults::setObject(QVariantMap { { kDocumentKey, documentKey }, { kDocMediaType, qint64(mediaType) } },
                              kLastSavedDocumentKey);
}

void KLDocumentSaveHandler::addToClipBoard(const KLImageDocument &document) const
{
    // The scale is rounded to a whole number and kept at 1 or above: 2.0 gives 2, 1.5 also gives
    // 2, and 0 gives 1.
    const KLCopiedCapture copied { document.documentName(), document.getbaseImage()->image(),
                                   std::max(1, qRound(document.documentScaleFactor())) };
    auto operation = std::make_shared<KLDocumentCopyToClipBoardOperation>(QList { copied }, QStringLiteral("png"));
    // Must be set before start, as the operation reads it while it runs.
    operation->imageScaleDownIsRequired = KLUserDefaults::boolForKey(kScaleDownImageKey);
    operation->start();
}
