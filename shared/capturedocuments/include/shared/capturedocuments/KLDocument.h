#pragma once

#include "shared/capturedocuments/KLDocumentSaveJob.h"
#include "shared/capturedocuments/KLDocumentSummaryFields.h"
#include "shared/capturedocuments/KLDocumentViewState.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/XmlParser.h"

#include <QDateTime>
#include <QImage>
#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class KLDocumentAnnotationsContainer;
class KLDrawableObject;
class KLEffectsContainer;
class KLImageNameGenerator;
class KLImageObject;
class KLUndoManager;

// Posted with the document when it became unsaved, after an image document
// was saved and when a movie's duration changed.
inline const QString kKLDocumentUpdateContentNotification = QStringLiteral("KLDocumentUpdateLayersNotification");
// Posted when a document's picture changed its size (the canvas commands, a
// revert to the original).
inline const QString kKLDocumentUpdateSizeNotification = QStringLiteral("KLDocumentUpdateSizeNotification");
// Posted with the document when it has a new thumbnail.
inline const QString kKLDocumentUpdateThumbnailNotification = QStringLiteral("KLDocumentUpdateThumbnailNotification");

// The error of a load whose bundle folder or XML file is missing (code −1).
inline const QString kDocumentNotFoundErrorMsg = QStringLiteral("DocumentNotFoundErrorMsg");
// Errors of this program's own: notices of a load and refusals of a save.
inline const QString kDocumentErrorDomain = QStringLiteral("PixmosaDocumentErrorDomain");
enum KLDocumentErrorCode : qint64 {
    // Written by a newer version: shown as far as can be, never written.
    kDocumentNewerVersionError = 1,
    // The XML could not be read; the document was rebuilt from its original.
    kDocumentRecoveredError = 2,
    // A save of a document that is only shown.
    kDocumentReadOnlyError = 3,
    // The content could not be written (a document without XML).
    kDocumentContentError = 4,
    // Pictures of the document have no file (missing, or a name that cannot
    // be used); the rest is shown and saved.
    kDocumentMissingPictureError = 5,
    // Movies of a video project are missing or hold no picture to play; the
    // rest of the project is shown and saved.
    kDocumentMissingMediaError = 6,
};

// The base of every capture document: the bundle "<name>.pixmosa" with its
// XML, summary, view state, thumbnail and originals (KLDocumentBundleKeys.h),
// and the document's place in the library (its key). The fields of its
// summary record (KLDocumentSummaryFields) and its view state
// (KLDocumentViewState) are parts of their own.
//
// Threads. A document object is its own lock (documentLock()): the load, the
// content write of a save and unloading run under it, on the serialisation
// service's threads. The content (annotations, project) is read and changed
// on the main thread only; a save takes what it writes there
// (prepareSave()) and writes it elsewhere (performSave()). The fields of the
// summary record and the view state belong to the main thread too.
//
// Documents live in std::shared_ptr; the library's organizer keeps them.
class KLDocument : public platform::XmlParserDelegate,
                   public KLDocumentSummaryFields,
                   public KLDocumentViewState,
                   public std::enable_shared_from_this<KLDocument>
{
public:
    KLDocument();
    ~KLDocument() override;
    KLDocument(const KLDocument &) = delete;
    KLDocument &operator=(const KLDocument &) = delete;

    // --- Bundles on disk, without a document ---------------------------------------------------
    // For a bundle path, its summary's media type (0 without a summary); for
    // any other path 1 when its extension is a movie extension, else 0.
    static qint32 documentTypeFromFilepath(const QString &path);
    // "DocumentName" of the bundle's summary; null without one.
    static QString documentNameFromFilePath(const QString &bundlePath);
    // "kelvano" when the bundle holds "KelvanoDocument.xml", else "pixmosa".
    static QString documentCreatorFromDocumentAtPath(const QString &bundlePath);
    // The bundle's "Original" folder.
    static QString originalFolderPath(const QString &bundlePath);
    // Whether an error of a write means that the volume is full.
    static bool isDiskFullError(const platform::Error &error);

    // --- Place in the library ----------------------------------------------------------------------
    QString documentPath() const;
    void setDocumentPath(const QString &path);
    QString documentKey() const;
    void setDocumentKey(const QString &key);
    bool isDocumentInTrash() const { return mDocumentIsInTrash; }
    void setDocumentIsInTrash(bool inTrash) { mDocumentIsInTrash = inTrash; }
    bool isDocumentAnnotated() const { return mDocumentIsAnnotated; }
    void setDocumentIsAnnotated(bool annotated) { mDocumentIsAnnotated = annotated; }
    // Sets the flag and stores it in the library.
    void updateDocumentAnnotationState(bool annotated);
    // "DocumentVersionKey" of the XML read last.
    QString getVersionNumber() const { return mVersionNumber; }
    virtual void setVersionNumber(const QString &version) { mVersionNumber = version; }

    // --- Saved state -------------------------------------------------------------------------------
    // True while everything is saved.
    bool documentSaveState() const { return mDocumentSaveState.load(); }
    void setDocumentSaveState(bool saved);
    // Marks the document unsaved and posts kKLDocumentUpdateContentNotification.
    void documentDidBecomeDirty();
    // Set when the last load found a document of a newer version: it is
    // shown, never written.
    bool isReadOnly() const { return mReadOnly.load(); }
    // What the last load has to tell the user although it succeeded (a
    // newer version, a rebuild from the original); the null error otherwise.
    platform::Error loadNotice() const;
    // The failure of the last save; the null error after one that succeeded.
    platform::Error lastSaveError() const;

    // --- Load and save -----------------------------------------------------------------------------
    // The lock of the load, the content write and unloading.
    std::recursive_mutex &documentLock() const { return mLock; }
    // Reads the view state and the XML (with the content the subclass reads)
    // under the lock; the null error after a successful read. A change
    // written only in part when a program stopped is completed first.
    platform::Error loadDocument();
    // Stops a running parse from any thread; the load then answers it as
    // aborted.
    void endLoad();
    // Drops the content; nothing here.
    virtual void unloadDocument() {}
    // The save taken from the document: the view state, the summary when it
    // is to be written, and the content when the document is unsaved. On the
    // thread that edits the document.
    std::shared_ptr<KLDocumentSaveJob> prepareSave();
    // Writes a prepared save, on any thread. With content: the bundle
    // folder, then the summary, the view state, the XML, the pictures and the
    // thumbnail as one change (all or none of them); then the web archive.
    // Without content the view state and a changed summary. True on success.
    bool performSave(KLDocumentSaveJob &job);
    // Both of them on the calling thread.
    bool saveDocument();

    // --- Summary -----------------------------------------------------------------------------------
    // Writes the summary of the record, atomically. True on success.
    bool writeInfo(const QString &bundlePath);
    // Takes path, name (from the folder) and record from a bundle.
    virtual void readSummary(const QString &bundlePath);
    virtual void readInfo(const QVariantMap &info);
    virtual void fillInfo(QVariantMap &info) const;
    // The creation date of the summary at the property-list path, now without one.
    void setCreationDateFromFile(const QString &plistPath);
    // Rewrites "DocumentName" in the bundle's summary, atomically.
    virtual bool updateDocumentName(const QString &name, const QString &bundlePath);

    // --- View state --------------------------------------------------------------------------------
    QVariantMap viewStateDictionary() const;
    // Writes the view state (atomically). True on success.
    bool saveDocumentProperties(const QString &bundlePath);
    virtual void loadDocumentProperties(const QString &bundlePath);
    // Reads the view state once for this object.
    void loadZoomValueIfSaved();
    // Entries of the subclass in the view state.
    virtual QVariantMap getCustomDocumentProperties() const { return {}; }
    bool isKelvanoDocument() const { return mIsKelvanoDocument; }
    void setIsKelvanoDocument(bool kelvano) { mIsKelvanoDocument = kelvano; }

    // --- Thumbnail ---------------------------------------------------------------------------------
    // The cached thumbnail, else the first file of "Thumbnail", else one made
    // from the first file of "Original" (and written into "Thumbnail"); the
    // placeholder for a missing bundle or an unreadable thumbnail file.
    virtual QImage getThumbnailFromThumbnailManager(bool flag);
    // The first file of "Thumbnail" reduced to the size; null without the
    // folder, the placeholder when it cannot be read. Caches nothing.
    QImage getThumbnailFromThumbnailWithsize(int maxPixelSize) const;
    QImage thumbnail() const;
    void setThumbnail(const QImage &image);
    quint64 thumbnailVersion() const { return mThumbnailVersion; }
    void setThumbnailVersion(quint64 version) { mThumbnailVersion = version; }
    // The first entry of "Thumbnail"; null without one.
    QString thumbnailPath() const;
    QImage readThumbnailAtLocation() const;
    QImage thumbnailWithPixelSize(int maxPixelSize) const;
    // Decodes the first file of the folder of `path` and writes it as the
    // thumbnail; null when nothing can be decoded.
    QImage createThumbnailFromFileAtPath(const QString &path);
    // Writes the image as "<folderPath>/<folderName>/Thumbnail.png", making
    // the folder when missing. True on success.
    bool createFolderAndWriteImage(const QImage &image, const QString &folderPath, const QString &folderName) const;
    // The picture shown for a document without a thumbnail.
    static QImage notAvailableImage();

    // --- Web archive -------------------------------------------------------------------------------
    QByteArray webArchive() const { return mWebArchive; }
    void setWebArchive(const QByteArray &archive) { mWebArchive = archive; }
    QString webPageName() const { return mWebPageName; }
    // A name that is no plain file name is kept as a fixed one, so that the
    // archive stays inside the bundle.
    void setWebPageName(const QString &name);
    // The last file of the bundle with the extension "webarchive"; null without one.
    QString webArchivePath() const;

    // --- Tags and browser items ----------------------------------------------------------------------
    QStringList tagNames() const;
    // Gives the file the document's tags ("user.xdg.tags", comma-separated).
    platform::Error appendTagsToURL(const QString &filePath) const;
    QString imageUID() const { return documentKey(); }
    QString imageTitle() const { return documentName(); }
    // The text key of the kind: "Video" or "Image".
    QString imageSubtitle() const;
    bool isSelectable() const;
    quint64 imageVersion() const { return mThumbnailVersion; }

    // --- Content, answered by the subclasses -------------------------------------------------------
    virtual bool initializeDocument() { return true; }
    virtual bool saveDocumentFiles() { return true; }
    virtual KLDocumentAnnotationsContainer *annotationContainer() const { return nullptr; }
    virtual KLEffectsContainer *effectContainer() const { return nullptr; }
    virtual std::shared_ptr<KLUndoManager> undoManager() const { return nullptr; }
    // The canvas: the first annotation; null without content in memory.
    virtual std::shared_ptr<KLDrawableObject> getCanvasObject() const;
    virtual QRectF getCanvasRect() const;
    // Whether the content is in memory (the canvas here); under the lock.
    virtual bool hasContentInMemory() const;
    virtual void drawDocumentInRect(const QRectF &) const {}
    // An image annotation of the picture file (or of a decoded picture,
    // named after namePrefix) placed at the point; not added to the
    // document. None here.
    virtual std::shared_ptr<KLDrawableObject> createImageObjectWithFilePath(const QString &, const QPointF &)
    {
        return nullptr;
    }
    virtual std::shared_ptr<KLDrawableObject> createImageObjectWithImage(const QImage &, const QString &,
                                                                         const QPointF &)
    {
        return nullptr;
    }
    KLImageNameGenerator *imageNameGenerator() const { return mImageNameGenerator.get(); }

protected:
    // Set up before every load; subscribes to the undo manager's closed groups.
    virtual void initMembers();
    // The end of a successful parse, on the parsing thread.
    virtual void didEndParsing() {}
    // The end of a parse handed to the main thread.
    virtual void refreshUI() {}
    // Parses the XML at the path with this document as delegate; the parse
    // error, or the null error.
    virtual platform::Error startParsing(const QString &xmlPath);
    // The root element's version; a version newer than this program's stops
    // the parse and makes the document read-only.
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    // Adds the content of the document to the save (writesContent); nothing
    // here, which writes no XML and so fails the save.
    virtual void prepareContentWrite(KLDocumentSaveJob &) {}
    // Called by performSave after the write, on its thread, with its result.
    virtual void didSave(const KLDocumentSaveJob &, bool) {}
    // The content write under the lock: folder, then the staged files as one
    // change. True on success; the failure in job.error.
    virtual bool writeDataIntoDocument(KLDocumentSaveJob &job);
    // Whether a stopped parse asked to end.
    bool isLoadEnding() const { return mEndLoadRequested.load(); }
    void setLoadNotice(const platform::Error &notice);
    void setReadOnly(bool readOnly) { mReadOnly.store(readOnly); }
    void setImageNameGenerator(std::unique_ptr<KLImageNameGenerator> generator);
    // The thumbnail file, as the content write stages it.
    static QString thumbnailRelativePath();

private:
    void subscribeToUndoGroups();
    // The view state with the mark of the stored one.
    static QVariantMap withStoredMark(const QString &bundlePath, QVariantMap state);
    static bool writeViewState(const QString &bundlePath, const QVariantMap &state);
    void postNotification();
    bool writeWebArchive(const KLDocumentSaveJob &job) const;
    platform::Error stageContent(KLDocumentSaveJob &job, class KLBundleTransaction &transaction) const;

    mutable std::recursive_mutex mLock;
    mutable std::mutex mFieldLock; // path, key, notices and the cached thumbnail
    QString mDocumentPath;
    platform::XmlParser *mXmlParser = nullptr;
    std::atomic<bool> mEndLoadRequested { false };
    QString mVersionNumber;
    bool mDocumentIsInTrash = false;
    QString mDocumentKey;
    bool mDocumentIsAnnotated = true;
    QImage mThumbnail;
    quint64 mThumbnailVersion = 1;
    QByteArray mWebArchive;
    QString mWebPageName;
    bool mDocumentZoomValueIsLoaded = false;
    std::unique_ptr<KLImageNameGenerator> mImageNameGenerator;
    std::atomic<bool> mDocumentSaveState { true };
    std::atomic<quint64> mChangeCount { 0 };
    std::atomic<bool> mReadOnly { false };
    bool mIsKelvanoDocument = false;
    platform::Error mLoadNotice;
    platform::Error mLastSaveError;
    platform::ObserverToken mUndoGroupObserver;
};

Q_DECLARE_METATYPE(std::shared_ptr<KLDocument>)
