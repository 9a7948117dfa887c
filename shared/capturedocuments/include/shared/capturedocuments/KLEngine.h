#pragma once

#include "shared/capturedocuments/KLActionManager.h"
#include "shared/capturedocuments/KLCaptureClipBoard.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLEngineMovieDocuments.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>

class KLDocument;
class KLImageDocument;

// Posted (with the creator as sender) when documents were created:
// kKLDocumentCreatedListKey holds the new documents (a QVariantList of
// std::shared_ptr<KLDocument>), kKLDocumentCreationInternalSourceKey is true
// for duplicates.
inline const QString kKLDocumentCreationNotification = QStringLiteral("KLDocumentCreationNotification");
inline const QString kKLDocumentCreatedListKey = QStringLiteral("KLDocumentCreatedListKey");
inline const QString kKLDocumentCreationInternalSourceKey = QStringLiteral("KLDocumentCreationInternalSourceKey");
// Posted (without sender) after the engine ran an action; kKLToolActionIdKey
// holds its identifier, no user information for none.
inline const QString kKLToolDidExecuteNotification = QStringLiteral("KLToolDidExecuteNotification");
inline const QString kKLToolActionIdKey = QStringLiteral("KLToolActionIdKey");

// The document engine: one per process. It turns captures, recordings and
// blank canvases into documents, hands them to the library's organizer,
// which writes their bundles, and announces them once; it keeps what the
// whole interface shares (the collection shown, the active document, the
// selection, the editor's zoom) and runs tool actions by identifier.
//
// A new document's row follows its files: its bundle is written first, and
// only a bundle on the disk gets a row. A capture whose row is refused is
// never lost: its bundle stays where the library's next load lists it, it
// is not announced, and the user is told; so is the cause of a bundle that
// could not be written.
//
// The interface calls it on the main thread; createDocumentWithCanvasRect()
// may also come from a worker (the phone's data import).
class KLEngine
{
public:
    using Document = std::shared_ptr<KLDocument>;

    static KLEngine &sharedEngine();
    KLEngine(const KLEngine &) = delete;
    KLEngine &operator=(const KLEngine &) = delete;

    // --- Documents from captures ----------------------------------------------------------------
    // One image document per capture, in order, added to the library and
    // announced once each is written and listed; `done` hears the listed
    // ones then (on the main thread). The documents come back at once, one
    // per capture, each naming the bundle it is being written to.
    QList<std::shared_ptr<KLImageDocument>> createDocumentWithInfo(const QList<KLCaptureInfo> &captures,
                                                                   qint32 captureSource,
                                                                   std::function<void(const QList<Document> &listed)> done = {});
    // A new image document placed in the library folder, not yet in the
    // library; the picture's file and thumbnail as the factory takes them.
    std::shared_ptr<KLImageDocument> createDocumentWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                                  qint32 captureSource, const QString &name,
                                                                  const QByteArray &encodedImage = {},
                                                                  const QImage &thumbnail = {});
    // The same with the zero canvas and the application as creator (the
    // clipboard import adds it itself).
    std::shared_ptr<KLImageDocument> createDocumentFromCIImage(const QImage &image, qint32 captureSource,
                                                               const QString &name);
    void createBlankDocumentWithWidth(qreal width, qreal height, const QString &name);
    // A movie document for a movie bundle that lies in the library already;
    // nothing for a path without a document extension.
    void createMovieDocumentFromPath(const QString &bundlePath, qint32 captureSource);
    // The same without renaming, added without telling the interface, its
    // bundle written at once (the program is ending).
    void createMovieDocumentQuicklyFromFilePath(const QString &bundlePath, qint32 captureSource);
    // Gives the document the organizer's default name when it has another.
    void renameDocument(const Document &document);
    // A new document into the library: a key, its bundle written by the first
    // save, then its row. `added` hears on the main thread whether the
    // document is listed; the user is told what went wrong otherwise.
    void addToLibrary(const Document &document, std::function<void(bool listed)> added);
    // A name unique in the library.
    QString checkIfDefaultFileNameExists(const QString &name);
    // Seconds of the first selected document; 0 without one.
    double selectedDocumentDuration() const;

    // --- Actions -------------------------------------------------------------------------------------
    void executeAction(const QString &actionId);
    void executeAction(const QString &actionId, const QVariantMap &info);
    KLActionManager &actionManager() { return mActionManager; }

    // --- Shared state ----------------------------------------------------------------------------------
    QString activeCollectionKey() const;
    void setActiveCollectionKey(const QString &key);
    // Where new captures go when the user wants each on the clipboard.
    void setCaptureClipBoardHandler(std::shared_ptr<KLCaptureClipBoard> handler) { mCaptureClipBoardHandler = std::move(handler); }
    Document activeDocument() const;
    // Main thread: the number tool's generator counts in the new document.
    void setActiveDocument(const Document &document);
    QStringList selectedDocuments() const;
    void setSelectedDocuments(const QStringList &keys);
    // The editor's zoom as a factor (1.0 is 100 %).
    double zoomFactor() const { return mZoomFactor; }

private:
    KLEngine();
    ~KLEngine();

    // The row of a document whose bundle is written; false, the user told, when refused.
    static bool addRow(const Document &document);
    static void tellNotListed(const Document &document, int result);
    static void tellNotWritten(const Document &document, const platform::Error &error);
    std::shared_ptr<KLDocument> makeMovieDocument(const QString &bundlePath, qint32 captureSource);
    void postCreation(const QList<Document> &documents);
    void zoomDidChange(const platform::Notification &notification);

    KLActionManager mActionManager;
    double mZoomFactor = 1.0;
    std::shared_ptr<KLCaptureClipBoard> mCaptureClipBoardHandler;
    mutable std::mutex mStateLock;
    QString mActiveCollectionKey;
    Document mActiveDocument;
    QStringList mSelectedDocuments;
    platform::ObserverToken mZoomObserver;
    // What the movie model asks of the documents, installed while the engine lives.
    KLEngineMovieDocuments mMovieDocuments;
};
