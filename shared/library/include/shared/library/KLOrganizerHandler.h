#pragma once

#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/library/KLCollectionsManager.h"
#include "shared/library/KLOrganizerNames.h"
#include "shared/undo/KLUndoManager.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Posted (object: the document, no user info) once a document was renamed.
inline const QString kKLDocumentNameChangeNotification = QStringLiteral("KLDocumentNameChangeNotification");
// Posted (no object) when documents left a collection or the library:
// kKLDocumentDeleteListKey holds them (QVariantList of documents).
inline const QString kKLDocumentDeletionNotification = QStringLiteral("KLDocumentDeletionNotification");
inline const QString kKLDocumentDeleteListKey = QStringLiteral("KLDocumentDeleteListKey");
// Posted (no object) when documents came back; kKLDocumentAddListKey holds them.
inline const QString kKLDocumentAddNotification = QStringLiteral("KLDocumentAddNotification");
inline const QString kKLDocumentAddListKey = QStringLiteral("KLDocumentAddListKey");

// The library as the rest of the program sees it: the loaded document
// objects by key, the names in use, the rows of the library database through
// the shared database interface, the bundles in the package at the library
// location ("PackageLoaction "), and the undo of library edits.
//
// Main thread, except addDocument(), which any thread may call: the add runs
// on the main thread while the caller waits.
//
// A document deleted for good loses its row before its bundle, so a failure
// never leaves a row without its files; a bundle without a row is found
// again by the library's rebuild.
class KLOrganizerHandler : public KLOrganizerDocuments
{
public:
    // Not-found position of indexOfDocument().
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    // Results of renameDocument().
    enum RenameResult : int { Renamed = 0, NameExists = 1, EmptyName = 2, InvalidName = 3, MoveFailed = 4 };

    KLOrganizerHandler();
    ~KLOrganizerHandler() override;
    KLOrganizerHandler(const KLOrganizerHandler &) = delete;
    KLOrganizerHandler &operator=(const KLOrganizerHandler &) = delete;

    // The organizer that lives now; nullptr when none does.
    static KLOrganizerHandler *sharedOrganizerHandler();

    KLUndoManager &undoManager() { return mOrganizerUndoManager; }
    // The result of the last database insert of an add; 101 before any.
    int documentAddingErrorState() const { return mDocumentAddingErrorState; }
    KLCollectionsManager &collectionsManager() { return mCollectionsManager; }
    // Reads the collections of the library and the sort criteria; true when
    // there was a collection.
    bool loadData();
    // Saves every registered document, then the key counters, closes the
    // database and stores the sort criteria.
    void saveData();
    bool isSessionClosed() const;

    // --- Adding -------------------------------------------------------------------------
    int addDocument(const Document &document) override;
    int addDocumentWithoutUIUpdate(const Document &document) override;
    void addNewDocument(const Document &document) override;
    void addTemporaryDocument(const Document &document) override;
    void addDocumentFromDefaultCollection(const QString &documentKey, const QString &collectionKey) override;
    void deleteDocumentFromList(const Document &document);
    void buildInformationFromDocument(const Document &document, QVariantMap &info) override;
    void buildDocument(const Document &document, QVariantMap &info) override;
    void createPhysicalDocumentInstance(const Document &document) override;
    QString generateDocumentKey() override;

    // --- Finding --------------------------------------------------------------------------
    // The registered document, else a new object of the stored row (not registered).
    Document documentForKey(const QString &documentKey) override;
    QList<Document> documentsForKeys(const QStringList &documentKeys);
    // The registered document whose bundle path is exactly the path.
    Document documentAtPath(const QString &bundlePath) override;
    QString documentKeyForDocumentWithName(const QString &name) const;
    qint64 collectionTypeForKey(const QString &collectionKey) override;
    QString parentCollectionKeyForCollectionKey(const QString &collectionKey) override;
    // The collection's list, fetched; empty for no such collection.
    QStringList documentKeysOfCollection(const QString &collectionKey);

    // --- Names and places -----------------------------------------------------------------
    QString documentName(const Document &document) override;
    QString generateUniqueNameForDocumentGivenName(const QString &name) override;
    QString generateUniqueNameForDuplicateDocument(const QString &name) override;
    void setDocumentPath(const Document &document) override;
    int renameDocument(const Document &document, const QString &name) override;
    const KLOrganizerNames &names() const { return mNames; }

    // --- Deleting, the trash ----------------------------------------------------------------
    // By the collection's type: out of a library collection into the trash,
    // out of the trash for good, out of a user collection only. Undoable
    // except in the trash.
    void deleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey) override;
    // Into the trash from any collection; undoable.
    void optionDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey) override;
    // Deletes every trash document for good; clears the undo history.
    int emptyTrash();
    int deleteSelectedDocuments(const QStringList &documentKeys);
    // Brings every trash document (or the given ones) back.
    int restoreToOriginal();
    int restoreSelectedDocumentsWithKeys(const QStringList &documentKeys);

    // --- Rows --------------------------------------------------------------------------------
    void updateDocumentAnnotationState(bool annotated, const QString &documentKey) override;
    int updateDocumentMovieName(const QString &movieName, const QString &documentKey) override;
    void updateDocumentDurationString(const QString &duration, const QString &documentKey) override;
    int updateDocumentName(const QString &name, const QString &documentKey) override;
    int updateDocumentType(qint64 type, const QString &documentKey) override;
    int updateDocumentTags(const QStringList &tags, const QString &documentKey) override;
    int updateDocumentDescription(const QString &description, const QString &documentKey) override;
    int updateDocumentSize(const QString &size, const QString &documentKey) override;
    int updateDocumentTitle(const QString &title, const QString &documentKey) override;
    int updateDocumentCreationDate(const QDateTime &date, const QString &documentKey) override;
    int updateDocumentURL(const QString &url, const QString &documentKey) override;
    int updateDocumentDuration(qint64 seconds, const QString &documentKey) override;
    int updateDocumentMediaType(qint64 mediaType, const QString &documentKey) override;
    void updateDocumentPublishType(const QVariantList &sites, const QString &documentKey) override;
    void updateDocumentUploadURLInfo(const QVariantMap &urls, const QString &documentKey) override;

private:
    Document loadDocument(const QString &documentKey);
    // The row's trash state and the document's flag; the state write's result.
    int moveToTrash(const QString &documentKey, bool inTrash);
    // Row first, then the bundle; the row delete's result.
    int deleteForGood(const QString &documentKey);
    void recordUndo(std::function<void()> action);
    void postDocuments(const QString &name, const QString &listKey, const QList<Document> &documents);

    QHash<QString, Document> mDocumentList;
    KLOrganizerNames mNames;
    KLUndoManager mOrganizerUndoManager;
    int mDocumentAddingErrorState = kLibraryResultDone;
    KLCollectionsManager mCollectionsManager;
    // A document read from its row keeps the name and place of its row.
    bool mLoadingDocument = false;
};
