/*
 * Keeps three views of the library in step: the database rows, the bundle folders on disk, and
 * mDocumentList, which holds the loaded documents by key. Lookups try that list first and
 * otherwise build a document from its row; collections supply the ordered keys that turn an index
 * into a document. What a deletion does depends on the collection it starts from: it flags the
 * row, drops a membership, or removes row and bundle for good. Batch deletions outside the trash
 * and their undos register each other as opposite actions. saveData closes the database, so it has
 * to come last.
 */
#include "shared/library/KLOrganizerHandler.h"

#include "SharedDatabase.h"

#include "shared/library/KLBundleRemover.h"
#include "shared/library/KLPackageCleanup.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLDocumentRenameRequest.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLInfoValue.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcOrganizer, "pixmosa.shared.library")

KLOrganizerHandler *sOrganizerHandler = nullptr;

// Only the movie type is tested, so an unknown media type also gets the Images folder.
QString folderForMediaType(qint32 mediaType)
{
    return mediaType == kMovieMediaType ? QStringLiteral("Videos") : QStringLiteral("Images");
}

// With a package location of /p, a movie gives /p/Videos and an image /p/Images. The folder is not
// created here; callers that write into it do that first.
QString libraryFolder(qint32 mediaType)
{
    return KLAppInfo::packageLocation() + u'/' + folderForMediaType(mediaType);
}

// Posts the notification with the documents under listKey and, when given,
// their positions.
void postDocuments(const QString &name, const QString &listKey, const QList<KLOrganizerHandler::Document> &documents,
                   const QList<qint64> &positions = {})
{
    // Each entry carries the document handle itself, so an observer can still use a document that
    // has already left mDocumentList.
    QVariantList list;
    for (const KLOrganizerHandler::Document &document : documents)
        list.append(QVariant::fromValue(document));
    QVariantMap info { { listKey, list } };
    // The index key is left out when there are no positions, so observers have to test for it.
    // positionsInCollection skips documents it cannot find, so this list can be shorter than the
    // document list and the two cannot be paired entry by entry.
    if (!positions.isEmpty()) {
        QVariantList numbers;
        for (qint64 position : positions)
            numbers.append(position);
        info.insert(kKLDocumentIndexListKey, numbers);
    }
    platform::NotificationCenter::defaultCenter().post(name, nullptr, info);
}

// Without a document the notification is still posted, but with empty info: observers learn that
// something changed, not what.
void postDocument(const QString &name, const QString &listKey, const KLOrganizerHandler::Document &document)
{
    if (document)
        postDocuments(name, listKey, { document });
    else
        platform::NotificationCenter::defaultCenter().post(name, nullptr, {});
}

} // namespace

// The handler registers itself in two places, the pointer of this file and the shared organizer. A
// later instance takes over both.
KLOrganizerHandler::KLOrganizerHandler()
{
    sOrganizerHandler = this;
    setSharedOrganizer(this);
}

// Null until a handler has been constructed, and again once the registered one is destroyed.
KLOrganizerHandler *KLOrganizerHandler::sharedOrganizerHandler()
{
    return sOrganizerHandler;
}

KLOrganizerHandler::~KLOrganizerHandler()
{
    KLPackageCleanup::stopCleanup();
    // The recorded actions capture this handler, so they must be dropped before it goes away.
    mOrganizerUndoManager.removeAllActionsWithTarget(this);
    // Each pointer is cleared only if it still names this handler, so destroying an older instance
    // leaves a newer one registered.
    if (sharedOrganizer() == this)
        setSharedOrganizer(nullptr);
    if (sOrganizerHandler == this)
        sOrganizerHandler = nullptr;
}

// The package is tidied before anything is loaded, and the sort criteria are read ahead of the
// collections. Only the loading of the collections decides the result.
bool KLOrganizerHandler::loadData()
{
    KLBundleRemover::removeLeftovers(KLAppInfo::packageLocation());
    KLPackageCleanup::cleanPackage(KLAppInfo::packageLocation());
    mCollectionsManager.loadSortCriteriaInfo();
    return mCollectionsManager.loadCollections();
}

void KLOrganizerHandler::saveData()
{
    // The documents' saves update their rows: they run while the database is open.
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    for (const Document &document : std::as_const(mDocumentList)) {
        // Movie saving is switched off just before the final save of a movie document; other
        // documents are saved unchanged.
        if (auto *movie = dynamic_cast<KLMovieDocument *>(document.get()))
            movie->setShouldSaveMovie(false);
        service->saveDocumentSynchronously(document);
    }
    // The database info has to be written while the database is still open, so closing comes
    // directly after it.
    database().saveDatabaseInfo();
    database().closeDatabase();
    mCollectionsManager.saveSortCriteriaInfo();
    // Removals begun by deleteRowsAndBundles may still be running, so shutdown waits for them
    // here.
    KLBundleRemover::waitForRemovals();
}

bool KLOrganizerHandler::isSessionClosed() const
{
    return database().isDatabaseClosed();
}

// --- Adding ----------------------------------------------------------------------------------------------------

int KLOrganizerHandler::addDocument(const Document &document)
{
    // Stays an error unless the lambda overwrites it. Capturing the local variables by reference
    // is sound because both paths below finish the lambda before this method returns.
    int result = kLibraryResultError;
    const auto add = [&] {
        document->setDocumentIsAnnotated(false);
        result = addDocumentWithoutUIUpdate(document);
    };
    // The list and the database are changed on the main thread. A caller already there runs the
    // work directly, since a synchronous dispatch to its own thread could wait on itself.
    if (platform::isMainThread())
        add();
    else
        platform::dispatchMainSync(add);
    return result;
}

int KLOrganizerHandler::addDocumentWithoutUIUpdate(const Document &document)
{
    // The document's key is read back from this map after the insertion. If the insertion fails,
    // the document gets no key and stays out of the list.
    QVariantMap info;
    buildInformationFromDocument(document, info);
    const int result = database().addDocumentWithInfo(info);
    if (isLibraryResultSuccess(result)) {
        document->setDocumentKey(info.value(kDocumentKey).toString());
        mDocumentList.insert(document->documentKey(), document);
    }
    return result;
}

// A document without a key is ignored, because all such documents would share the one entry under
// the empty key. An entry that already has the same key is replaced.
void KLOrganizerHandler::addNewDocument(const Document &document)
{
    if (document && !document->documentKey().isEmpty())
        mDocumentList.insert(document->documentKey(), document);
}

// Lists a bundle that is already on disk: the builder turns the bundle into a row, the database
// stores the row, and the document is then built from what was stored. Returns null if the bundle
// yields no row or the insertion fails.
KLOrganizerHandler::Document KLOrganizerHandler::listBundle(const QString &bundlePath, std::optional<qint32> documentType)
{
    QList<QVariantMap> rows;
    qint64 count = 0;
    KLDatabaseBuilder().addInfoFromFiles({ QFileInfo(bundlePath).fileName() }, QFileInfo(bundlePath).absolutePath(),
                                         rows, count);
    // value(0) gives an empty map when the builder found nothing, so no separate size check is
    // needed.
    QVariantMap row = rows.value(0);
    if (row.isEmpty())
        return nullptr;
    // Any key the builder supplied is discarded, so the one read back below is the one assigned on
    // insertion.
    row.remove(kDocumentKey);
    // A type given by the caller overrides the one read from the bundle.
    if (documentType)
        row.insert(kDocType, qint64(*documentType));
    if (!isLibraryResultSuccess(database().addDocumentWithInfo(row)))
        return nullptr;
    // documentForKey does not keep what it loads, so the document is listed explicitly.
    // addNewDocument accepts a null document.
    const Document document = documentForKey(row.value(kDocumentKey).toString());
    addNewDocument(document);
    return document;
}

// Temporary documents share the list with all others. One that is still there at shutdown is saved
// by saveData, so take it out with deleteDocumentFromList when it is no longer wanted.
void KLOrganizerHandler::addTemporaryDocument(const Document &document)
{
    addNewDocument(document);
}

// Only the in-memory entry goes; the row, the bundle and the reserved name remain.
void KLOrganizerHandler::deleteDocumentFromList(const Document &document)
{
    if (document)
        mDocumentList.remove(document->documentKey());
}

// For a child collection the key is stored under the parent collection, directly in the database;
// for the remaining types it is added through the collection object. The default type and no
// collection need no entry at all.
void KLOrganizerHandler::addDocumentFromDefaultCollection(const QString &documentKey, const QString &collectionKey)
{
    const qint64 type = collectionTypeForKey(collectionKey);
    if (type == kDefaultCollectionType || type == kNoCollectionType)
        return;
    if (type == kChildCollectionType)
        database().addDocumentKeys({ documentKey }, parentCollectionKeyForCollectionKey(collectionKey));
    else
        mCollectionsManager.collectionForKey(collectionKey)->addDocumentForKey(documentKey);
}

// Replaces the whole map, so entries the caller put in beforehand are lost. The document must not
// be null.
void KLOrganizerHandler::buildInformationFromDocument(const Document &document, QVariantMap &info)
{
    info = KLDocumentCreateAction::documentCreationInfo(*document);
}

void KLOrganizerHandler::buildDocument(const Document &document, QVariantMap &info)
{
    // A key already in the map is kept, so an existing document keeps its identity. A new key goes
    // into the map only, not into the document, and setDocumentPath can therefore still see a new
    // image as having no key.
    if (!info.contains(kDocumentKey))
        info.insert(kDocumentKey, generateDocumentKey());
    setDocumentPath(document);
}

// If the folder cannot be made, the handler is called at once with that error and nothing is
// saved. Otherwise it is handed on to the serialize service.
void KLOrganizerHandler::createPhysicalDocumentInstance(const Document &document, WrittenHandler written)
{
    const QString folder = libraryFolder(document->documentMediaType());
    if (const platform::Error error = platform::FileUtilities::createDirectory(folder)) {
        qCWarning(lcOrganizer).noquote() << "the library folder could not be made:" << folder;
        written(error);
        return;
    }
    KLDocumentSerializeService::sharedService()->saveOnCreation(document, std::move(written));
}

QString KLOrganizerHandler::generateDocumentKey()
{
    return database().generateDocumentKey();
}

// Returns the path of the copy, or an empty string if no path could be built, the name could not
// be claimed or the copying failed. The source bundle stays where it is.
QString KLOrganizerHandler::copyDocumentToPrefLocation(const QString &bundlePath)
{
    const QString folder = libraryFolder(KLDocument::documentTypeFromFilepath(bundlePath));
    QDir().mkpath(folder);
    const QString name = generateUniqueNameForDocumentGivenName(QFileInfo(bundlePath).fileName());
    const QString destination = KLDocumentNames::bundlePathInFolder(folder, name, KLAppInfo::appExtension());
    // Claiming the folder first shows that the name is free. QDir::rmdir then removes it only
    // while it is empty, so content that appeared in the meantime is not deleted.
    if (destination.isEmpty() || !platform::FileUtilities::claimDirectory(destination))
        return {};
    // The claimed folder gives way to the copy, which must find nothing there.
    QDir().rmdir(destination);
    if (const platform::Error error = platform::FileUtilities::copyItem(bundlePath, destination); !error.isNull()) {
        qCWarning(lcOrganizer).noquote() << "the bundle could not be copied into the library:" << error.localizedDescription();
        return {};
    }
    return destination;
}

QString KLOrganizerHandler::newDocumentPath(bool createFolder)
{
    // Without a document, the name generator receives an invalid date instead of a creation date.
    // The name is not reserved here, and with createFolder false nothing on disk changes.
    const QString path = KLDocumentNames::bundlePathInFolder(libraryFolder(kMovieMediaType), documentName(nullptr),
                                                             KLAppInfo::appExtension());
    if (createFolder && !QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

QString KLOrganizerHandler::movieDocumentPath(const QString &bundlePath)
{
    // completeBaseName drops only the last extension: /v/Clip 1.2.ext gives /v/Clip
    // 1.2.ext/Original/Clip 1.2.mov.
    return bundlePath + QStringLiteral("/Original/") + QFileInfo(bundlePath).completeBaseName() + QStringLiteral(".mov");
}

// Makes the folder the movie goes into, but not the movie file itself, and returns the path to
// write to.
QString KLOrganizerHandler::createMovieDocument(const QString &bundlePath)
{
    const QString path = movieDocumentPath(bundlePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// --- Finding ---------------------------------------------------------------------------------------------------

KLOrganizerHandler::Document KLOrganizerHandler::loadDocument(const QString &documentKey)
{
    // Builds a fresh object from the row and does not list it. A caller that wants later lookups
    // to return the same object has to insert it, as documentAtIndex does.
    QVariantMap info;
    if (documentKey.isEmpty() || !database().readDocumentInfo(info, documentKey))
        return nullptr;
    info.insert(kDocumentKey, documentKey);
    // While this flag is set, setDocumentPath claims no folder. Otherwise loading an existing
    // image without a key yet could find its own bundle in the way and give the document another
    // name.
    mLoadingDocument = true;
    Document document = KLDocumentCreateAction::createDocumentUsingInfo(info);
    mLoadingDocument = false;
    if (!document)
        return nullptr;
    document->setCreationDate(info.value(kDocCreationDate).toDateTime());
    document->setDocumentCreator(info.value(kDocCreator).toString());
    document->documentInfo().setDocumentSharedBy(KLInfoValue::integerListValue(info.value(kDocPublishType)));
    const QString format = info.value(kDocFormat).toString();
    // A row without a format is a document of the earlier product.
    document->setDocumentFormat(format.isEmpty() ? KLAppInfo::kelvanoAppExtension() : format);
    // Comes after the setters: the document now matches its row and so starts out as saved.
    document->setDocumentSaveState(true);
    return document;
}

// The listed object comes first, since it may hold changes that its row does not have yet. For an
// unlisted key, two calls give two separate objects.
KLOrganizerHandler::Document KLOrganizerHandler::documentForKey(const QString &documentKey)
{
    if (const Document document = mDocumentList.value(documentKey))
        return document;
    return loadDocument(documentKey);
}

// Keys without a document are skipped, so the result can be shorter than the input and its
// positions need not match.
QList<KLOrganizerHandler::Document> KLOrganizerHandler::documentsForKeys(const QStringList &documentKeys)
{
    QList<Document> documents;
    for (const QString &key : documentKeys) {
        if (const Document document = documentForKey(key))
            documents.append(document);
    }
    return documents;
}

// Searches only the loaded documents, by exact path. Null therefore does not mean that the library
// lacks the bundle.
KLOrganizerHandler::Document KLOrganizerHandler::documentAtPath(const QString &bundlePath)
{
    for (const Document &document : std::as_const(mDocumentList)) {
        if (document->documentPath() == bundlePath)
            return document;
    }
    return nullptr;
}

QString KLOrganizerHandler::documentKeyForDocumentWithName(const QString &name) const
{
    return database().documentKeyForDocumentWithName(name);
}

qint64 KLOrganizerHandler::collectionTypeForKey(const QString &collectionKey)
{
    return mCollectionsManager.collectionTypeForKey(collectionKey);
}

// An unknown collection gives an empty key, which callers treat as having no parent.
QString KLOrganizerHandler::parentCollectionKeyForCollectionKey(const QString &collectionKey)
{
    const KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    return collection ? collection->parentCollectionKey() : QString();
}

QStringList KLOrganizerHandler::documentKeysOfCollection(const QString &collectionKey)
{
    // The count is discarded; the call is made for its effect on the collection, before the keys
    // are read.
    mCollectionsManager.numberOfDocumentsFromCollectionForKey(collectionKey);
    const KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    return collection ? collection->documentKeys() : QStringList();
}

// Unlike documentForKey, this lists the document it loads, so asking again for the same entry
// returns the same object.
KLOrganizerHandler::Document KLOrganizerHandler::documentAtIndex(qint64 index, const QString &collectionKey)
{
    const QStringList keys = documentKeysAtIndices({ index }, collectionKey);
    if (keys.isEmpty())
        return nullptr;
    if (const Document document = mDocumentList.value(keys.first()))
        return document;
    const Document document = loadDocument(keys.first());
    if (document)
        mDocumentList.insert(keys.first(), document);
    return document;
}

// The result follows the order of the collection whatever the order of the indices, and indices
// out of range are dropped. Indices 4, 1, 1 give the document at 1 twice, then the one at 4.
QList<KLOrganizerHandler::Document> KLOrganizerHandler::documentAtIndices(const QList<qint64> &indices,
                                                                          const QString &collectionKey)
{
    QList<qint64> ascending = indices;
    std::sort(ascending.begin(), ascending.end());
    QList<Document> documents;
    for (qint64 index : std::as_const(ascending)) {
        if (const Document document = documentAtIndex(index, collectionKey))
            documents.append(document);
    }
    return documents;
}

// Keeps the order of the given indices and drops those out of range. The key list is used as it
// stands, without the counting call that documentKeysOfCollection makes first.
QStringList KLOrganizerHandler::documentKeysAtIndices(const QList<qint64> &indices, const QString &collectionKey) const
{
    const KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    if (!collection)
        return {};
    QStringList keys;
    for (qint64 index : indices) {
        if (index >= 0 && index < collection->documentKeys().size())
            keys.append(collection->documentKeyAtIndex(index));
    }
    return keys;
}

// Documents that are not in memory are loaded just to obtain their path.
QStringList KLOrganizerHandler::documentPathsForDocumentKeys(const QStringList &documentKeys)
{
    QStringList paths;
    for (const Document &document : documentsForKeys(documentKeys))
        paths.append(document->documentPath());
    return paths;
}

// kNotFound also covers a null document and an unknown collection.
qint64 KLOrganizerHandler::indexOfDocument(const Document &document, const QString &collectionKey)
{
    mCollectionsManager.numberOfDocumentsFromCollectionForKey(collectionKey);
    const KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    if (!collection || !document)
        return kNotFound;
    return collection->indexOfDocumentForKey(document->documentKey());
}

bool KLOrganizerHandler::areDocumentsPresentInCollection(const QList<Document> &documents, const QString &collectionKey)
{
    mCollectionsManager.numberOfDocumentsFromCollectionForKey(collectionKey);
    const KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    // An empty document list counts as present, even in an unknown collection. With at least one
    // document, an unknown collection or a null document gives false.
    return std::all_of(documents.cbegin(), documents.cend(), [collection](const Document &document) {
        return collection && document && collection->containsDocumentKey(document->documentKey());
    });
}

// --- Names and places ------------------------------------------------------------------------------------------

QString KLOrganizerHandler::documentName(const Document &document)
{
    return mNames.documentName(document ? document->creationDate() : QDateTime());
}

QString KLOrganizerHandler::generateUniqueNameForDocumentGivenName(const QString &name)
{
    return mNames.generateUniqueNameForDocumentGivenName(name);
}

QString KLOrganizerHandler::generateUniqueNameForDuplicateDocument(const QString &name)
{
    return mNames.generateUniqueNameForDuplicateDocument(name);
}

// Settles the name as well as the path, so the document may have a different name afterwards.
void KLOrganizerHandler::setDocumentPath(const Document &document)
{
    if (!KLDocumentNames::isSafeFileName(document->documentName()))
        document->setDocumentName(documentName(document));
    const QString folder = libraryFolder(document->documentMediaType());
    QString path = KLDocumentNames::bundlePathInFolder(folder, document->documentName(), KLAppInfo::appExtension());
    // A new capture claims its bundle folder at once, so that neither this
    // program nor the other hands out its name again; a name taken meanwhile
    // (or the name of an existing bundle) gives way to the next free one.
    if (!mLoadingDocument && document->documentKey().isEmpty() && document->documentMediaType() == kImageMediaType) {
        // The loop ends when the claim succeeds or when nothing exists at the path. Suppose A is
        // taken and B is free: claiming A fails, the name becomes B, and claiming B succeeds. A
        // claim that fails although the path is free has some other cause, which another name
        // would not cure, so the loop stops there too.
        while (!platform::FileUtilities::claimDirectory(path) && QFileInfo::exists(path)) {
            document->setDocumentName(generateUniqueNameForDocumentGivenName(document->documentName()));
            path = KLDocumentNames::bundlePathInFolder(folder, document->documentName(), KLAppInfo::appExtension());
        }
    }
    // The name is reserved for loaded documents as well, so that later names are chosen around it.
    mNames.insert(document->documentName());
    document->setDocumentPath(path);
}

// All checks on the name come before the bundle is touched, so the results for an empty, invalid
// or existing name leave everything as it was.
int KLOrganizerHandler::renameDocument(const Document &document, const QString &name)
{
    if (name.isEmpty())
        return EmptyName;
    if (name.contains(u'\n') || name.contains(u'\r') || name.contains(u':') || !KLDocumentNames::isSafeFileName(name))
        return InvalidName;
    const QString folder = QFileInfo(document->documentPath()).absolutePath();
    const QString newPath = KLDocumentNames::bundlePathInFolder(folder, name, KLAppInfo::appExtension());
    if (newPath.isEmpty())
        return InvalidName;
    // Entering the current name again also ends here if the bundle already has the app extension,
    // because its own folder is found.
    if (QFileInfo::exists(newPath))
        return NameExists;
    const QString oldName = document->documentName();
    bool moved = false;
    // The callback writes to a local variable that is read right after the call, so it has to run
    // before renameDocument returns. If it is not called, the move counts as failed.
    KLDocumentRenameRequest().renameDocument(document, name, [&moved](bool success) { moved = success; });
    if (!moved)
        return MoveFailed;
    // The old name becomes available again, and the new one is reserved, only once the row holds
    // the new name.
    if (updateDocumentName(name, document->documentKey()) == kLibraryResultDone) {
        mNames.remove(oldName);
        mNames.insert(name);
    }
    platform::NotificationCenter::defaultCenter().post(kKLDocumentNameChangeNotification, document.get(), {});
    return Renamed;
}

// --- Deleting, the trash ---------------------------------------------------------------------------------------

int KLOrganizerHandler::moveToTrash(const QString &documentKey, bool inTrash)
{
    // The trash is a state in the row; the bundle does not move. The flag of a loaded document
    // changes only after the row was written, so the two agree. A document that is not loaded
    // needs no update here.
    const int result = database().writeDocumentState(inTrash ? 1 : 0, documentKey);
    if (result == kLibraryResultDone) {
        if (const Document document = mDocumentList.value(documentKey))
            document->setDocumentIsInTrash(inTrash);
    }
    return result;
}

int KLOrganizerHandler::deleteForGood(const QString &documentKey)
{
    return deleteRowsAndBundles({ documentKey });
}

// For a document that is not loaded, this also releases its name, since deleteRowsAndBundles can
// release only the names of listed documents. It is therefore meant for a document about to be
// deleted, not as a general path lookup.
QString KLOrganizerHandler::bundlePathForKey(const QString &documentKey)
{
    if (const Document document = mDocumentList.value(documentKey))
        return document->documentPath();
    QVariantMap info;
    if (!database().readDocumentInfo(info, documentKey))
        return {};
    const QString name = info.value(kDocName).toString();
    mNames.remove(name);
    return KLDocumentNames::bundlePathInFolder(libraryFolder(qint32(info.value(kDocMediaType).toLongLong())), name,
                                               KLAppInfo::appExtension());
}

int KLOrganizerHandler::deleteRowsAndBundles(const QStringList &documentKeys)
{
    // The paths must be collected first: once the rows are gone, bundlePathForKey can no longer
    // find a document that is not loaded.
    QStringList paths;
    for (const QString &key : documentKeys)
        paths.append(bundlePathForKey(key));
    // The rows go first and in one transaction: a failure keeps every bundle.
    const int result = database().deleteDocuments(documentKeys);
    if (result != kLibraryResultDone)
        return result;
    for (const QString &key : documentKeys) {
        // take removes the document from the list and returns it, so its name can still be read
        // and released.
        if (const Document document = mDocumentList.take(key))
            mNames.remove(document->documentName());
    }
    KLBundleRemover::removeBundles(KLAppInfo::packageLocation(), paths);
    return result;
}

void KLOrganizerHandler::recordUndo(std::function<void()> action)
{
    // The handler is registered as the target, which lets its destructor remove these actions.
    mOrganizerUndoManager.registerUndo(this, std::move(action));
}

// Has to run before a deletion, while the collection still contains the keys. Documents that
// cannot be found or are not in the collection add no position.
QList<qint64> KLOrganizerHandler::positionsInCollection(const QStringList &documentKeys, const QString &collectionKey)
{
    QList<qint64> positions;
    for (const Document &document : documentsForKeys(documentKeys)) {
        if (const qint64 position = indexOfDocument(document, collectionKey); position != kNotFound)
            positions.append(position);
    }
    return positions;
}

int KLOrganizerHandler::deleteDocumentForKey(const QString &documentKey, const QString &collectionKey)
{
    KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    // An unknown collection leaves nothing to delete and counts as done.
    if (!collection)
        return kLibraryResultDone;
    switch (collection->collectionType()) {
    case kLibraryCollectionType:
        return moveToTrash(documentKey, true);
    case kTrashCollectionType:
        return deleteForGood(documentKey);
    // Only the membership ends; the document keeps its row, its bundle and its place in the
    // library.
    case kUserCollectionType:
        collection->deleteDocumentForKey(documentKey);
        return kLibraryResultDone;
    // A search shows documents of its parent collection, so the deletion is repeated there and the
    // parent's type decides: under the library the document goes to the trash, under the trash it
    // is deleted for good.
    case kSearchCollectionType: {
        collection->deleteDocumentForKeys({ documentKey });
        // Fetched before the recursive call, because after a deletion for good it could no longer
        // be loaded for the notification.
        const Document document = documentForKey(documentKey);
        deleteDocumentForKey(documentKey, collection->parentCollectionKey());
        postDocument(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, document);
        return kLibraryResultDone;
    }
    default:
        return kLibraryResultDone;
    }
}

void KLOrganizerHandler::deleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey)
{
    // Documents and positions are gathered before the first deletion; afterwards some could be
    // neither loaded nor located.
    const QList<Document> documents = documentsForKeys(documentKeys);
    const QList<qint64> positions = positionsInCollection(documentKeys, collectionKey);
    for (const QString &key : documentKeys)
        deleteDocumentForKey(key, collectionKey);
    // For the library type the single deletions change only the row state, so the keys are also
    // taken out of the collection here.
    if (KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey))
        collection->deleteDocumentForKeys(documentKeys);
    // What is deleted from the trash is gone for good, so no undo is recorded for it.
    if (collectionTypeForKey(collectionKey) != kTrashCollectionType)
        recordUndo([this, documentKeys, collectionKey] { undoDeleteDocumentForKeys(documentKeys, collectionKey); });
    postDocuments(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, documents, positions);
}

int KLOrganizerHandler::deleteDocumentAtIndex(qint64 index, const QString &collectionKey)
{
    const KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    if (!collection || index < 0 || index >= collection->documentKeys().size())
        return kLibraryResultDone;
    const QString key = collection->documentKeyAtIndex(index);
    // Fetched before the deletion so that the notification can still carry it.
    const Document document = documentForKey(key);
    const int result = deleteDocumentForKey(key, collectionKey);
    postDocument(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, document);
    return result;
}

void KLOrganizerHandler::deleteDocumentAtIndices(const QList<qint64> &indices, const QString &collectionKey)
{
    // Deleting from the highest index down keeps the remaining indices right. With 1 and 3,
    // removing 3 leaves 1 in place; the other way round, 3 would then mean the entry that used to
    // be at 4.
    QList<qint64> descending = indices;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    // The undo works with keys, and the indices stop matching once entries are removed, so the
    // keys are noted beforehand.
    const QStringList keys = documentKeysAtIndices(descending, collectionKey);
    int result = kLibraryResultDone;
    for (qint64 index : std::as_const(descending))
        result = deleteDocumentAtIndex(index, collectionKey);
    if (result == kLibraryResultDone && !keys.isEmpty() && collectionTypeForKey(collectionKey) != kTrashCollectionType)
        recordUndo([this, keys, collectionKey] { undoDeleteDocumentForKeys(keys, collectionKey); });
}

// Reverses deleteDocumentForKey by collection type: the library clears the trash state in the row,
// a user collection takes the key back, and a search does so too and then repeats the undo in its
// parent.
void KLOrganizerHandler::undoDeleteDocumentForKey(const QString &documentKey, const QString &collectionKey)
{
    KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    const qint64 type = collection ? collection->collectionType() : kNoCollectionType;
    if (type == kLibraryCollectionType) {
        database().writeDocumentState(0, documentKey);
    } else if (type == kSearchCollectionType) {
        collection->addDocumentForKey(documentKey);
        undoDeleteDocumentForKey(documentKey, collection->parentCollectionKey());
    } else if (type == kUserCollectionType) {
        collection->addDocumentForKey(documentKey);
    }
    const Document document = documentForKey(documentKey);
    if (document && type != kTrashCollectionType)
        document->setDocumentIsInTrash(false);
    postDocument(kKLDocumentAddNotification, kKLDocumentAddListKey, document);
}

void KLOrganizerHandler::undoDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey)
{
    for (const QString &key : documentKeys)
        undoDeleteDocumentForKey(key, collectionKey);
    // Called for its effect on the parent collection, which may have got documents back; the count
    // is not used.
    if (const QString parent = parentCollectionKeyForCollectionKey(collectionKey); !parent.isEmpty())
        mCollectionsManager.numberOfDocumentsFromCollectionForKey(parent);
    // The undo records the deletion as its own opposite, so the two can alternate.
    recordUndo([this, documentKeys, collectionKey] { deleteDocumentForKeys(documentKeys, collectionKey); });
}

// Ignores the type of any collection: the document goes to the trash even where a normal deletion
// would only end a membership.
int KLOrganizerHandler::optionDeleteDocumentForKey(const QString &documentKey)
{
    return moveToTrash(documentKey, true);
}

void KLOrganizerHandler::optionDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey)
{
    // Loaded before the keys leave the collection, for use in the notification at the end.
    const QList<Document> documents = documentsForKeys(documentKeys);
    for (const QString &key : documentKeys)
        moveToTrash(key, true);
    if (KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey))
        collection->deleteDocumentForKeys(documentKeys);
    recordUndo([this, documentKeys, collectionKey] { undoOptionDeleteDocumentForKeys(documentKeys, collectionKey); });
    postDocuments(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, documents);
}

// Neither records an undo nor posts a notification. An index out of range counts as done.
int KLOrganizerHandler::optionDeleteDocumentAtIndex(qint64 index, const QString &collectionKey)
{
    const QStringList keys = documentKeysAtIndices({ index }, collectionKey);
    return keys.isEmpty() ? kLibraryResultDone : moveToTrash(keys.first(), true);
}

int KLOrganizerHandler::optionDeleteDocumentAtIndices(const QList<qint64> &indices, const QString &collectionKey)
{
    // All indices are turned into keys before the first document moves, so the order of the
    // indices does not matter here.
    const QStringList keys = documentKeysAtIndices(indices, collectionKey);
    int result = kLibraryResultDone;
    for (const QString &key : keys)
        result = moveToTrash(key, true);
    if (result != kLibraryResultDone)
        return result;
    if (!keys.isEmpty())
        recordUndo([this, keys, collectionKey] { undoOptionDeleteDocumentForKeys(keys, collectionKey); });
    return result;
}

void KLOrganizerHandler::undoOptionDeleteDocumentForKey(const QString &documentKey)
{
    // The membership is not touched, because this deletion was a change of the trash state. The
    // row comes first, then the flag on the document.
    database().writeDocumentState(0, documentKey);
    const Document document = documentForKey(documentKey);
    if (document)
        document->setDocumentIsInTrash(false);
    postDocument(kKLDocumentAddNotification, kKLDocumentAddListKey, document);
}

void KLOrganizerHandler::undoOptionDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey)
{
    for (const QString &key : documentKeys)
        undoOptionDeleteDocumentForKey(key);
    // A collection without a parent skips this step, as the parent key is then empty.
    if (const QString parent = parentCollectionKeyForCollectionKey(collectionKey); !parent.isEmpty())
        mCollectionsManager.numberOfDocumentsFromCollectionForKey(parent);
    recordUndo([this, documentKeys, collectionKey] { optionDeleteDocumentForKeys(documentKeys, collectionKey); });
    postDocuments(kKLDocumentAddNotification, kKLDocumentAddListKey, documentsForKeys(documentKeys));
}

int KLOrganizerHandler::emptyTrash()
{
    const QStringList keys = documentKeysOfCollection(mCollectionsManager.trashKey());
    QList<Document> documents;
    // Only documents already in memory are reported; the others are not loaded just to be deleted.
    for (const QString &key : keys) {
        if (const Document document = mDocumentList.value(key))
            documents.append(document);
    }
    const int result = keys.isEmpty() ? kLibraryResultDone : deleteRowsAndBundles(keys);
    if (result == kLibraryResultDone)
        mCollectionsManager.emptyTrashCollection();
    // Recorded actions may name documents that no longer exist, so the entire history is dropped,
    // not only the part about these keys.
    mOrganizerUndoManager.removeAllActions();
    postDocuments(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, documents);
    return result;
}

int KLOrganizerHandler::deleteSelectedDocuments(const QStringList &documentKeys)
{
    // Unlike emptyTrash, this loads the selected documents and looks up their trash positions,
    // both before the rows disappear.
    const QList<Document> documents = documentsForKeys(documentKeys);
    const QList<qint64> positions = positionsInCollection(documentKeys, mCollectionsManager.trashKey());
    const int result = documentKeys.isEmpty() ? kLibraryResultDone : deleteRowsAndBundles(documentKeys);
    if (result == kLibraryResultDone)
        mCollectionsManager.emptySelectedTrashCollectionForKeys(documentKeys);
    mOrganizerUndoManager.removeAllActions();
    postDocuments(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, documents, positions);
    return result;
}

int KLOrganizerHandler::restoreToOriginal()
{
    // Called first for its effect on the trash collection, so that the keys read next are current.
    mCollectionsManager.numberOfDocumentsFromCollectionForKey(mCollectionsManager.trashKey());
    return restoreSelectedDocumentsWithKeys(mCollectionsManager.documentKeysFromTrashCollection());
}

int KLOrganizerHandler::restoreSelectedDocumentsWithKeys(const QStringList &documentKeys)
{
    const int result = mCollectionsManager.restoreSelectedDocumentsWithKeys(documentKeys);
    // The loaded documents follow only after the collections manager reports success; the others
    // get their state from the row when they are loaded.
    if (result == kLibraryResultDone) {
        for (const QString &key : documentKeys) {
            if (const Document document = mDocumentList.value(key))
                document->setDocumentIsInTrash(false);
        }
    }
    // Posted without a document list, so observers have to read the collections again themselves.
    platform::NotificationCenter::defaultCenter().post(kKLDocumentAddNotification, nullptr, {});
    return result;
}

// --- Moving between collections --------------------------------------------------------------------------------

int KLOrganizerHandler::addDocumentForKeys(const QStringList &documentKeys, const QString &sourceCollectionKey,
                                           const QString &targetCollectionKey)
{
    KLCollection *source = mCollectionsManager.collectionForKey(sourceCollectionKey);
    KLCollection *target = mCollectionsManager.collectionForKey(targetCollectionKey);
    if (!source || !target)
        return kLibraryResultDone;
    // A search inside the trash has the trash as its parent, so its documents count as coming from
    // the trash as well.
    const bool fromTrash = source->collectionType() == kTrashCollectionType
        || collectionTypeForKey(source->parentCollectionKey()) == kTrashCollectionType;
    const bool toTrash = target->collectionType() == kTrashCollectionType;
    int result = kLibraryResultDone;
    QList<qint64> positions;
    for (const QString &key : documentKeys) {
        if (fromTrash) {
            // A document dragged out of the trash leaves the source collection and has its trash
            // state cleared, whatever kind of collection the target is.
            source->deleteDocumentForKey(key);
            result = moveToTrash(key, false);
        } else if (toTrash) {
            // Positions are only collected here. Moving documents to the trash inside the loop
            // could change the source collection while later positions are still being looked up.
            if (const qint64 position = source->indexOfDocumentForKey(key); position != KLCollection::kNotFound)
                positions.append(position);
        }
        // Smart collections list their documents by their rules.
        if (target->collectionType() == kUserCollectionType)
            target->addDocumentForKey(key);
    }
    // One call for all positions gives a single undo step: dragging three documents to the trash
    // is undone at once. It also covers a source that is a user collection, since the documents go
    // to the trash and do not merely leave the collection.
    if (!positions.isEmpty())
        result = optionDeleteDocumentAtIndices(positions, sourceCollectionKey);
    return result;
}
