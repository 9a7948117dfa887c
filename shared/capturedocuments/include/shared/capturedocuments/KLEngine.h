#pragma once

#include "shared/capturedocuments/KLActionManager.h"
#include "shared/capturedocuments/KLCaptureClipBoardHandler.h"
#include "shared/capturedocuments/KLCaptureInfo.h"

#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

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
// A capture whose library row is refused is never lost: its bundle is
// written all the same (the library's rebuild finds it), it is not
// announced, and the user is told.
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
    // One image document per capture, in order, added to the library and announced.
    void createDocumentWithInfo(const QList<KLCaptureInfo> &captures, qint32 captureSource);
    // A new image document placed in the library folder, not yet in the library.
    std::shared_ptr<KLImageDocument> createDocumentWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                                  qint32 captureSource, const QString &name);
    // The same with the zero canvas and the application as creator (the
    // clipboard import adds it itself).
    std::shared_ptr<KLImageDocument> createDocumentFromCIImage(const QImage &image, qint32 captureSource,
                                                               const QString &name);
    void createBlankDocumentWithWidth(qreal width, qreal height, const QString &name);
    // A movie document for a movie bundle that lies in the library already;
    // nothing for a path without a document extension.
    void createMovieDocumentFromPath(const QString &bundlePath, qint32 captureSource);
    // The same without renaming, added without telling the interface, its
    // summary written at once.
    void createMovieDocumentQuicklyFromFilePath(const QString &bundlePath, qint32 captureSource);
    // Gives the document the organizer's default name when it has another.
    void renameDocument(const Document &document);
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
    Document activeDocument() const;
    // Main thread: the number tool's generator counts in the new document.
    void setActiveDocument(const Document &document);
    QStringList selectedDocuments() const;
    void setSelectedDocuments(const QStringList &keys);
    // The editor's zoom as a factor (1.0 is 100 %).
    double zoomFactor() const { return mZoomFactor; }

private:
    KLEngine();

    // Adds the document's row; true when the library took it. Otherwise the
    // bundle is written without a row and the user told.
    bool addToLibrary(const Document &document);
    void writeOutsideLibrary(const Document &document, int result);
    std::shared_ptr<KLDocument> makeMovieDocument(const QString &bundlePath);
    void postCreation(const QList<Document> &documents);
    void zoomDidChange(const platform::Notification &notification);

    KLActionManager mActionManager;
    double mZoomFactor = 1.0;
    KLCaptureClipBoardHandler mCaptureClipBoardHandler;
    mutable std::mutex mStateLock;
    QString mActiveCollectionKey;
    Document mActiveDocument;
    QStringList mSelectedDocuments;
    platform::ObserverToken mZoomObserver;
};
