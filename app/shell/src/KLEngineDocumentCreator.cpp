#include "app/shell/KLEngineDocumentCreator.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

using Document = std::shared_ptr<KLDocument>;

// Waits for the first save of each new document and tells once whether all
// were written. It keeps itself until then: its observers hold it.
class FirstSavesWatch
{
public:
    static void start(const QList<Document> &documents, bool allMade, KLCaptureDocumentCreator::WrittenHandler written)
    {
        auto watch = std::make_shared<FirstSavesWatch>();
        watch->mWritten = std::move(written);
        watch->mAllWritten = allMade;
        watch->mWaiting = documents.size();
        for (const Document &document : documents) {
            watch->mObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                kDocumentSaveNotification, document.get(),
                [watch](const platform::Notification &saved) { watch->didSave(saved); }));
        }
        if (documents.isEmpty())
            watch->finish();
    }

private:
    void didSave(const platform::Notification &saved)
    {
        mAllWritten = mAllWritten && saved.userInfo.value(kDocumentSaveStateKey).toBool();
        if (--mWaiting == 0)
            finish();
    }
    void finish()
    {
        // Safe while a notification is delivered; the last observer lets the watch go.
        mObservers.clear();
        if (const KLCaptureDocumentCreator::WrittenHandler written = std::exchange(mWritten, nullptr))
            written(mAllWritten);
    }

    KLCaptureDocumentCreator::WrittenHandler mWritten;
    bool mAllWritten = true;
    qsizetype mWaiting = 0;
    std::vector<platform::ObserverToken> mObservers;
};

// The document the engine made of one image; none when the library refused it.
Document createDocument(const KLCaptureImage &image, qint64 documentType)
{
    KLEngine &engine = KLEngine::sharedEngine();
    Document created;
    const platform::ObserverToken creation = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentCreationNotification, &engine, [&created](const platform::Notification &notification) {
            created = notification.userInfo.value(kKLDocumentCreatedListKey).toList().value(0).value<Document>();
        });
    engine.createDocumentWithInfo(KLCaptureInfo::fromCaptureResult(KLCaptureResult { { image } }), qint32(documentType));
    return created;
}

} // namespace

QStringList KLEngineDocumentCreator::createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType,
                                                            WrittenHandler written)
{
    QStringList paths;
    QList<Document> made;
    for (const KLCaptureImage &image : result.images) {
        const Document document = createDocument(image, documentType);
        paths.append(document ? document->documentPath() : QString());
        if (document)
            made.append(document);
    }
    FirstSavesWatch::start(made, made.size() == result.images.size(), std::move(written));
    return paths;
}

bool KLEngineDocumentCreator::holdsDocumentAtPath(const QString &bundlePath) const
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (!organizer || !organizer->documentAtPath(bundlePath))
        return false;
    // A first save stopped before its commit left hidden files only; one stopped during it, a journal to complete.
    KLBundleTransaction::recover(bundlePath);
    return QFileInfo(QDir(bundlePath).filePath(kAppXMLFile)).isFile();
}

void KLEngineDocumentCreator::createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool quickly)
{
    const QString bundlePath = bundlePathOfMovie(moviePath);
    if (quickly)
        KLEngine::sharedEngine().createMovieDocumentQuicklyFromFilePath(bundlePath, qint32(documentType));
    else
        KLEngine::sharedEngine().createMovieDocumentFromPath(bundlePath, qint32(documentType));
}

QString KLEngineDocumentCreator::bundlePathOfMovie(const QString &moviePath)
{
    return QFileInfo(QFileInfo(moviePath).absolutePath()).absolutePath();
}
