#pragma once

#include "shared/library/KLCollectionsManager.h"
#include "shared/library/KLOrganizerNames.h"
#include "shared/library/KLOrganizerRowUpdates.h"
#include "shared/undo/KLUndoManager.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// Posted (object: the document, no user info) once a document was renamed.
inline const QString kKLDocumentNameChangeNotification = QStringLiteral("KLDocumentNameChangeNotification");
// Posted (no object) when documents left a collection or the library:
// kKLDocumentDeleteListKey holds them (QVariantList of documents), and
// kKLDocumentIndexListKey, where given, the positions they had in the
// collection (QVariantList of qint64).
inline const QString kKLDocumentDeletionNotification = QStringLiteral("KLDocumentDeletionNotification");
inline const QString kKLDocumentDeleteListKey = QStringLiteral("KLDocumentDeleteListKey");
inline const QString kKLDocumentIndexListKey = QStringLiteral("KLDocumentIndexListKey");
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
// never leaves a row without its files; its bundle leaves the library folder
// at once and is removed off the main thread (KLBundleRemover).
//
// Positions ("indices") are those of a collection's list as last fetched;
// callers take the count first. The updates of single facts of a row are the
// part KLOrganizerRowUpdates.
class KLOrganizerHandler : public KLOrganizerRowUpdates
{
public:
    // Not-found position of indexOfDocument().
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    // Results of renameDocument().
    enum RenameResult : int { Renamed = 0,
                              NameExists = 1,
                              EmptyName = 2,
                              InvalidName = 3,
                              MoveFailed = 4 };

    KLOrganizerHandler();
    ~KLOrganizerHandler() override;
    KLOrganizerHandler(const KLOrganizerHandler &) = delete;
    KLOrganizerHandler &operator=(const KLOrganizerHandler &) = delete;

    // The organizer that lives now; nullptr when none does.
    static KLOrganizerHandler *sharedOrganizerHandler();

    KLUndoManager &undoManager() { return mOrganizerUndoManager; }
    KLCollectionsManager &collectionsManager() { return mCollectionsManager; }
    void setEnableLazyListing(bool enable) { mCollectionsManager.setEnableLazyListing(enable); }
    // The names in use, which the helper names its captures against.
    const QSet<QString> &documentNameDictionary() const { return mNames.names(); }
    // Registered (loaded) documents, not the library's.
    qsizetype documentCount() const { return mDocumentList.size(); }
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
    // Gives a bundle that lies in the library's "Images" or "Videos" folder
    // its row, read from its files (with the document type when given), and
    // registers its document; nullptr, with nothing changed, when the bundle
    // cannot be read or the row is refused.
    Document listBundle(const QString &bundlePath, std::optional<qint32> documentType = std::nullopt);
    void addDocumentFromDefaultCollection(const QString &documentKey, const QString &collectionKey) override;
    void deleteDocumentFromList(const Document &document);
    void buildInformationFromDocument(const Document &document, QVariantMap &info) override;
    void buildDocument(const Document &document, QVariantMap &info) override;
    void createPhysicalDocumentInstance(const Document &document, WrittenHandler written) override;
    QString generateDocumentKey() override;
    // Copies a bundle into the library's "Images" or "Videos" folder under a
    // free name; the new path, empty when nothing was copied.
    QString copyDocumentToPrefLocation(const QString &bundlePath);
    // A bundle path for a new recording in "Videos" (the name not reserved),
    // its folder made when asked.
    QString newDocumentPath(bool createFolder);
    // "<bundle>/Original/<bundle name>.mov"; the second also makes "Original".
    static QString movieDocumentPath(const QString &bundlePath);
    static QString createMovieDocument(const QString &bundlePath);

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
    // The document at the position of the collection's list, registered
    // when it was read from its row; nullptr for a position outside the list.
    Document documentAtIndex(qint64 index, const QString &collectionKey);
    // Ascending positions; those outside the list are left out.
    QList<Document> documentAtIndices(const QList<qint64> &indices, const QString &collectionKey);
    QStringList documentKeysAtIndices(const QList<qint64> &indices, const QString &collectionKey) const;
    QStringList documentPathsForDocumentKeys(const QStringList &documentKeys);
    // Fetches the list; kNotFound when the document is not in it.
    qint64 indexOfDocument(const Document &document, const QString &collectionKey);
    // Fetches the list; true when it holds every document (true for none).
    bool areDocumentsPresentInCollection(const QList<Document> &documents, const QString &collectionKey);

    // --- Names and places -----------------------------------------------------------------
    QString documentName(const Document &document) override;
    QString generateUniqueNameForDocumentGivenName(const QString &name) override;
    QString generateUniqueNameForDuplicateDocument(const QString &name) override;
    void setDocumentPath(const Document &document) override;
    int renameDocument(const Document &document, const QString &name) override;
    const KLOrganizerNames &names() const { return mNames; }

    // --- Deleting, the trash ----------------------------------------------------------------
    // A plain delete, by the collection's type: out of a library collection
    // into the trash, out of the trash for good, out of a user collection
    // only, out of a search and then out of its parent collection. The
    // one-key form records no undo; the result code.
    int deleteDocumentForKey(const QString &documentKey, const QString &collectionKey);
    // Undoable except in the trash; posts the documents and their positions.
    void deleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey) override;
    int deleteDocumentAtIndex(qint64 index, const QString &collectionKey);
    void deleteDocumentAtIndices(const QList<qint64> &indices, const QString &collectionKey);
    // Each records its redo.
    void undoDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey);
    // Into the trash from any collection. The one-key forms record no undo.
    int optionDeleteDocumentForKey(const QString &documentKey);
    void optionDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey) override;
    int optionDeleteDocumentAtIndex(qint64 index, const QString &collectionKey);
    // One undoable step; the last move's result code.
    int optionDeleteDocumentAtIndices(const QList<qint64> &indices, const QString &collectionKey);
    void undoOptionDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey);
    // Deletes every trash document (or the given ones) for good: the rows in
    // one transaction, then the bundles; clears the undo history.
    int emptyTrash();
    int deleteSelectedDocuments(const QStringList &documentKeys);
    // Brings every trash document (or the given ones) back.
    int restoreToOriginal();
    int restoreSelectedDocumentsWithKeys(const QStringList &documentKeys);

    // --- Moving between collections ----------------------------------------------------------
    // The drop of documents on a collection: out of the trash they come back
    // and join the target; onto the trash they move to the trash in one
    // undoable step; else they join the target. The last state write's code.
    int addDocumentForKeys(const QStringList &documentKeys, const QString &sourceCollectionKey,
                           const QString &targetCollectionKey);

private:
    Document loadDocument(const QString &documentKey);
    // The row's trash state and the document's flag; the state write's result.
    int moveToTrash(const QString &documentKey, bool inTrash);
    // Row first, then the bundle; the row delete's result.
    int deleteForGood(const QString &documentKey);
    // The rows of the keys in one transaction, then their bundles, names and
    // registry entries; the documents that were registered.
    int deleteRowsAndBundles(const QStringList &documentKeys);
    QString bundlePathForKey(const QString &documentKey);
    void undoDeleteDocumentForKey(const QString &documentKey, const QString &collectionKey);
    void undoOptionDeleteDocumentForKey(const QString &documentKey);
    QList<qint64> positionsInCollection(const QStringList &documentKeys, const QString &collectionKey);
    void recordUndo(std::function<void()> action);

    QHash<QString, Document> mDocumentList;
    KLOrganizerNames mNames;
    KLUndoManager mOrganizerUndoManager;
    KLCollectionsManager mCollectionsManager;
    // A document read from its row keeps the name and place of its row.
    bool mLoadingDocument = false;
};
