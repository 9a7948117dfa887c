#pragma once

#include "shared/appservices/KLService.h"

#include "platform/foundation/Error.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

#include <memory>
#include <mutex>

class KLDocument;
class KLDocumentLoadRequest;
class KLDocumentSaveRequest;
namespace platform {
class OperationQueue;
}

// The registry key of the service.
inline const QString kDocumentSerializeServiceKey = QStringLiteral("KLDocumentSerializeService");
// Posted with the document when a queued load ended; on failure the user info
// holds the error under kDocumentLoadError.
inline const QString kKLDocumentLoadNotification = QStringLiteral("KLDocumentLoadNotification");
inline const QString kDocumentLoadError = QStringLiteral("kDocumentLoadError");
// Posted with the document when a save ended: kDocumentSaveStateKey is true
// for success; after a failure kDocumentSaveErrorKey holds its error (a full
// disk among them, KLDocument::isDiskFullError()).
inline const QString kDocumentSaveNotification = QStringLiteral("DocumentSaveNotification");
inline const QString kDocumentSaveStateKey = QStringLiteral("DocumentSaveStateKey");
inline const QString kDocumentSaveErrorKey = QStringLiteral("DocumentSaveErroKey");
// The error of a document without key.
inline const QString kKLDocumentLoadErrorDomain = QStringLiteral("KLDocumentLoadErrorDomain");
inline constexpr qint64 kKLDocumentLoadForbiddenErrorCode = 2000;
// The entries of a load-state record.
inline const QString kKLDocumentLoadStateKey = QStringLiteral("KLDocumentLoadStateKey");
inline const QString kKLDocumentLoadErrrorKey = QStringLiteral("KLDocumentLoadErrrorKey");

// The one loader and saver of documents. It keeps a use count per document,
// so that content stays in memory while anybody needs it, loads and saves on
// one serial lane each (first saves of new documents beside them), and
// reports finished loads and saves on the main thread.
//
// Uses: every load of a document with a key adds one, and so does every save
// the service starts; unloadDocument() and the end of every save give one
// back. At zero uses the content is dropped, or a load in flight cancelled.
// Only a loaded document (state kDocumentLoaded) is saved.
//
// Documents are told apart by key; a document without key is refused by
// every operation ("PixmosaDebugError No Document Key" in the log). The
// interface calls load, unload and queued saves on the main thread; first
// and synchronous saves, and synchronous loads, may come from any thread.
class KLDocumentSerializeService : public KLService, public std::enable_shared_from_this<KLDocumentSerializeService>
{
public:
    enum LoadState : quint64 {
        kDocumentNotLoaded = 0,
        kDocumentLoading = 1,
        kDocumentLoaded = 2,
        kDocumentLoadFailed = 3,
        kDocumentWithoutKey = 4,
    };
    using Document = std::shared_ptr<KLDocument>;

    // The service registered under kDocumentSerializeServiceKey, made and
    // registered on first use.
    static std::shared_ptr<KLDocumentSerializeService> sharedService();

    KLDocumentSerializeService();
    ~KLDocumentSerializeService() override;

    // Adds a use and starts a queued load unless loaded or loading. True when
    // the content can be used now; a document whose content is in memory is
    // reported loaded (kKLDocumentLoadNotification) before this returns false.
    // False without key.
    bool loadDocument(const Document &document);
    // The same with the load run on the calling thread; the state is set, and
    // the report made, before it returns. True whenever the document is loaded
    // when it returns, also when it was loaded or in memory before.
    bool loadDocumentSynchronously(const Document &document);
    // Gives back one use; at zero drops the content or cancels the load.
    void unloadDocument(const Document &document);
    void cancelDocumentLoad(const Document &document);

    // The end of a save, on the main thread: the null error once written.
    using WrittenHandler = std::function<void(const platform::Error &error)>;
    // A new document: marks it loaded and starts its first save beside the
    // save lane; the save's end gives back its use, so that nobody's content
    // stays in memory, and is told to `written`.
    void saveOnCreation(const Document &document, WrittenHandler written = {});
    void saveCreatedDocument(const Document &document, WrittenHandler written = {});
    // A queued save of a loaded document, taken from it now.
    void saveDocument(const Document &document);
    // A save on the calling thread (what it writes is taken on the main
    // thread); true when it was written.
    bool saveDocumentSynchronously(const Document &document);
    // Whether a save has started that has not ended yet.
    bool hasUnfinishedSaves() const;

    LoadState documentLoadState(const Document &document) const;
    // The error of a failed load; the kKLDocumentLoadErrorDomain error without key.
    platform::Error documentLoadError(const Document &document) const;
    qint64 loadRequestCountForDocument(const Document &document) const;
    void incrementLoadRequestCountForDocument(const Document &document);
    void decrementLoadRequestCountForDocument(const Document &document);
    // kDocumentNotLoaded removes the record; the error is kept with
    // kDocumentLoadFailed only.
    void updateLoadState(LoadState state, const Document &document, const platform::Error &error = {});

private:
    struct LoadRecord
    {
        LoadState state = kDocumentNotLoaded;
        platform::Error error;
    };

    static bool hasKey(const Document &document);
    LoadState stateForKey(const QString &key) const;
    // Steps 1 to 5 of a load; true when it should be run now.
    bool beginLoad(const Document &document, bool *loaded, std::shared_ptr<KLDocumentLoadRequest> *request);
    void queueLoad(const std::shared_ptr<KLDocumentLoadRequest> &request);
    void finishCancelledLoad(const Document &document);
    void didPerformLoadRequest(const std::shared_ptr<KLDocumentLoadRequest> &request);
    void didErrorOccurredForLoadRequest(const std::shared_ptr<KLDocumentLoadRequest> &request,
                                        const platform::Error &error);
    void didCancelLoadRequest(const std::shared_ptr<KLDocumentLoadRequest> &request);
    void reportLoad(const std::shared_ptr<KLDocumentLoadRequest> &request, const platform::Error &error);
    // Adds the use and enters the request of a save; null when the document
    // is not loaded.
    std::shared_ptr<KLDocumentSaveRequest> beginSave(const Document &document);
    // Takes the save now and queues its write on the save lane, or beside it
    // for the first save of a new document.
    void queueSave(const Document &document, bool firstSave, WrittenHandler written = {});
    void runSave(platform::OperationQueue &queue, const std::shared_ptr<KLDocumentSaveRequest> &request);
    // Gives back the save's use, forgets the request and posts kDocumentSaveNotification.
    void didFinishSaveRequest(const std::shared_ptr<KLDocumentSaveRequest> &request, bool saved);
    platform::OperationQueue &loadQueue();
    platform::OperationQueue &saveQueue();
    platform::OperationQueue &firstSaveQueue();

    mutable std::recursive_mutex mLock;
    std::unique_ptr<platform::OperationQueue> mDocumentLoadQueue;
    std::unique_ptr<platform::OperationQueue> mDocumentSaveQueue;
    std::unique_ptr<platform::OperationQueue> mFirstSaveQueue;
    QHash<QString, std::shared_ptr<KLDocumentLoadRequest>> mLoadRequests;
    QHash<QString, QList<std::shared_ptr<KLDocumentSaveRequest>>> mSaveRequests;
    QHash<QString, LoadRecord> documentLoadStates;
    QHash<QString, qint64> documentLoadRequestCount;
};
