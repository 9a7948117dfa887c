#include "shared/library/KLOrganizerHandler.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLDocumentRenameRequest.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcOrganizer, "pixmosa.shared.library")

KLOrganizerHandler *sOrganizerHandler = nullptr;

KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}

QString folderForMediaType(qint32 mediaType)
{
    return mediaType == kMovieMediaType ? QStringLiteral("Videos") : QStringLiteral("Images");
}

QString libraryFolder(qint32 mediaType)
{
    return KLAppInfo::packageLocation() + u'/' + folderForMediaType(mediaType);
}

// Removes a bundle folder, only ever inside the library.
void removeBundle(const QString &bundlePath)
{
    if (bundlePath.isEmpty() || !QFileInfo::exists(bundlePath))
        return;
    if (!KLDocumentNames::isInsideFolder(bundlePath, KLAppInfo::packageLocation())) {
        qCWarning(lcOrganizer).noquote() << "a bundle outside the library is left alone:" << bundlePath;
        return;
    }
    if (!QDir(bundlePath).removeRecursively())
        qCWarning(lcOrganizer).noquote() << "the bundle could not be removed:" << bundlePath;
}

} // namespace

KLOrganizerHandler::KLOrganizerHandler()
{
    sOrganizerHandler = this;
    setSharedOrganizer(this);
}

KLOrganizerHandler *KLOrganizerHandler::sharedOrganizerHandler()
{
    return sOrganizerHandler;
}

KLOrganizerHandler::~KLOrganizerHandler()
{
    mOrganizerUndoManager.removeAllActionsWithTarget(this);
    if (sharedOrganizer() == this)
        setSharedOrganizer(nullptr);
    if (sOrganizerHandler == this)
        sOrganizerHandler = nullptr;
}

bool KLOrganizerHandler::loadData()
{
    mCollectionsManager.loadSortCriteriaInfo();
    return mCollectionsManager.loadCollections();
}

void KLOrganizerHandler::saveData()
{
    // The documents' saves update their rows: they run while the database is open.
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    for (const Document &document : std::as_const(mDocumentList)) {
        if (auto *movie = dynamic_cast<KLMovieDocument *>(document.get()))
            movie->setShouldSaveMovie(false);
        service->saveDocumentSynchronously(document);
    }
    database().saveDatabaseInfo();
    database().closeDatabase();
    mCollectionsManager.saveSortCriteriaInfo();
}

bool KLOrganizerHandler::isSessionClosed() const
{
    return database().isDatabaseClosed();
}

// --- Adding ----------------------------------------------------------------------------------------------------

int KLOrganizerHandler::addDocument(const Document &document)
{
    int result = kLibraryResultError;
    const auto add = [&] {
        document->setDocumentIsAnnotated(false);
        result = addDocumentWithoutUIUpdate(document);
    };
    if (platform::isMainThread())
        add();
    else
        platform::dispatchMainSync(add);
    return result;
}

int KLOrganizerHandler::addDocumentWithoutUIUpdate(const Document &document)
{
    QVariantMap info;
    buildInformationFromDocument(document, info);
    mDocumentAddingErrorState = kLibraryResultDone;
    mDocumentAddingErrorState = database().addDocumentWithInfo(info);
    if (isLibraryResultSuccess(mDocumentAddingErrorState)) {
        document->setDocumentKey(info.value(kDocumentKey).toString());
        mDocumentList.insert(document->documentKey(), document);
    }
    return mDocumentAddingErrorState;
}

void KLOrganizerHandler::addNewDocument(const Document &document)
{
    if (document && !document->documentKey().isEmpty())
        mDocumentList.insert(document->documentKey(), document);
}

void KLOrganizerHandler::addTemporaryDocument(const Document &document)
{
    addNewDocument(document);
}

void KLOrganizerHandler::deleteDocumentFromList(const Document &document)
{
    if (document)
        mDocumentList.remove(document->documentKey());
}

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

void KLOrganizerHandler::buildInformationFromDocument(const Document &document, QVariantMap &info)
{
    info = KLDocumentCreateAction::documentCreationInfo(*document);
}

void KLOrganizerHandler::buildDocument(const Document &document, QVariantMap &info)
{
    if (!info.contains(kDocumentKey))
        info.insert(kDocumentKey, generateDocumentKey());
    setDocumentPath(document);
}

void KLOrganizerHandler::createPhysicalDocumentInstance(const Document &document)
{
    const QString folder = libraryFolder(document->documentMediaType());
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) {
        qCWarning(lcOrganizer).noquote() << "the library folder could not be made:" << folder;
        return;
    }
    KLDocumentSerializeService::sharedService()->saveOnCreation(document);
}

QString KLOrganizerHandler::generateDocumentKey()
{
    return database().generateDocumentKey();
}

// --- Finding ---------------------------------------------------------------------------------------------------

KLOrganizerHandler::Document KLOrganizerHandler::loadDocument(const QString &documentKey)
{
    QVariantMap info;
    if (documentKey.isEmpty() || !database().readDocumentInfo(info, documentKey))
        return nullptr;
    info.insert(kDocumentKey, documentKey);
    mLoadingDocument = true;
    Document document = KLDocumentCreateAction::createDocumentUsingInfo(info);
    mLoadingDocument = false;
    if (!document)
        return nullptr;
    document->setCreationDate(info.value(kDocCreationDate).toDateTime());
    document->setDocumentCreator(info.value(kDocCreator).toString());
    const QString format = info.value(kDocFormat).toString();
    // A row without a format is a document of the earlier product.
    document->setDocumentFormat(format.isEmpty() ? KLAppInfo::kelvanoAppExtension() : format);
    document->setDocumentSaveState(true);
    return document;
}

KLOrganizerHandler::Document KLOrganizerHandler::documentForKey(const QString &documentKey)
{
    if (const Document document = mDocumentList.value(documentKey))
        return document;
    return loadDocument(documentKey);
}

QList<KLOrganizerHandler::Document> KLOrganizerHandler::documentsForKeys(const QStringList &documentKeys)
{
    QList<Document> documents;
    for (const QString &key : documentKeys) {
        if (const Document document = documentForKey(key))
            documents.append(document);
    }
    return documents;
}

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

QString KLOrganizerHandler::parentCollectionKeyForCollectionKey(const QString &collectionKey)
{
    const KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    return collection ? collection->parentCollectionKey() : QString();
}

QStringList KLOrganizerHandler::documentKeysOfCollection(const QString &collectionKey)
{
    mCollectionsManager.numberOfDocumentsFromCollectionForKey(collectionKey);
    const KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    return collection ? collection->documentKeys() : QStringList();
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
        while (!platform::FileUtilities::claimDirectory(path) && QFileInfo::exists(path)) {
            document->setDocumentName(generateUniqueNameForDocumentGivenName(document->documentName()));
            path = KLDocumentNames::bundlePathInFolder(folder, document->documentName(), KLAppInfo::appExtension());
        }
    }
    mNames.insert(document->documentName());
    document->setDocumentPath(path);
}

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
    if (QFileInfo::exists(newPath))
        return NameExists;
    const QString oldName = document->documentName();
    bool moved = false;
    KLDocumentRenameRequest().renameDocument(document, name, [&moved](bool success) { moved = success; });
    if (!moved)
        return MoveFailed;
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
    const int result = database().writeDocumentState(inTrash ? 1 : 0, documentKey);
    if (result == kLibraryResultDone) {
        if (const Document document = mDocumentList.value(documentKey))
            document->setDocumentIsInTrash(inTrash);
    }
    return result;
}

int KLOrganizerHandler::deleteForGood(const QString &documentKey)
{
    const Document document = documentForKey(documentKey);
    const int result = database().deleteDocumentForKey(documentKey);
    if (result != kLibraryResultDone)
        return result;
    if (document) {
        removeBundle(document->documentPath());
        mNames.remove(document->documentName());
    }
    mDocumentList.remove(documentKey);
    return result;
}

void KLOrganizerHandler::recordUndo(std::function<void()> action)
{
    mOrganizerUndoManager.registerUndo(this, std::move(action));
}

void KLOrganizerHandler::postDocuments(const QString &name, const QString &listKey, const QList<Document> &documents)
{
    QVariantList list;
    for (const Document &document : documents)
        list.append(QVariant::fromValue(document));
    platform::NotificationCenter::defaultCenter().post(name, nullptr, { { listKey, list } });
}

void KLOrganizerHandler::deleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey)
{
    const QList<Document> documents = documentsForKeys(documentKeys);
    KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey);
    if (!collection)
        return;
    const qint64 type = collection->collectionType();
    for (const QString &key : documentKeys) {
        if (type == kDefaultCollectionType)
            moveToTrash(key, true);
        else if (type == kTrashCollectionType)
            deleteForGood(key);
        else if (type == kUserCollectionType)
            collection->deleteDocumentForKey(key);
    }
    collection->deleteDocumentForKeys(documentKeys);
    if (type != kTrashCollectionType) {
        recordUndo([this, documentKeys, collectionKey, type] {
            KLCollection *target = mCollectionsManager.collectionForKey(collectionKey);
            for (const QString &key : documentKeys) {
                if (type == kDefaultCollectionType)
                    moveToTrash(key, false);
                else if (type == kUserCollectionType && target)
                    target->addDocumentForKey(key);
            }
            recordUndo([this, documentKeys, collectionKey] { deleteDocumentForKeys(documentKeys, collectionKey); });
            postDocuments(kKLDocumentAddNotification, kKLDocumentAddListKey, documentsForKeys(documentKeys));
        });
    }
    postDocuments(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, documents);
}

void KLOrganizerHandler::optionDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey)
{
    const QList<Document> documents = documentsForKeys(documentKeys);
    for (const QString &key : documentKeys)
        moveToTrash(key, true);
    if (KLCollection *collection = mCollectionsManager.collectionForKey(collectionKey))
        collection->deleteDocumentForKeys(documentKeys);
    recordUndo([this, documentKeys, collectionKey] {
        for (const QString &key : documentKeys)
            moveToTrash(key, false);
        recordUndo([this, documentKeys, collectionKey] { optionDeleteDocumentForKeys(documentKeys, collectionKey); });
        postDocuments(kKLDocumentAddNotification, kKLDocumentAddListKey, documentsForKeys(documentKeys));
    });
    postDocuments(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, documents);
}

int KLOrganizerHandler::emptyTrash()
{
    const int result = deleteSelectedDocuments(documentKeysOfCollection(mCollectionsManager.trashKey()));
    mCollectionsManager.emptyTrashCollection();
    return result;
}

int KLOrganizerHandler::deleteSelectedDocuments(const QStringList &documentKeys)
{
    const QList<Document> documents = documentsForKeys(documentKeys);
    // The rows go first and in one transaction: a failure keeps every bundle.
    const int result = database().deleteDocuments(documentKeys);
    if (result == kLibraryResultDone) {
        for (const Document &document : documents) {
            removeBundle(document->documentPath());
            mNames.remove(document->documentName());
            mDocumentList.remove(document->documentKey());
        }
        mCollectionsManager.emptySelectedTrashCollectionForKeys(documentKeys);
    }
    mOrganizerUndoManager.removeAllActions();
    postDocuments(kKLDocumentDeletionNotification, kKLDocumentDeleteListKey, documents);
    return result;
}

int KLOrganizerHandler::restoreToOriginal()
{
    mCollectionsManager.numberOfDocumentsFromCollectionForKey(mCollectionsManager.trashKey());
    return restoreSelectedDocumentsWithKeys(mCollectionsManager.documentKeysFromTrashCollection());
}

int KLOrganizerHandler::restoreSelectedDocumentsWithKeys(const QStringList &documentKeys)
{
    const int result = mCollectionsManager.restoreSelectedDocumentsWithKeys(documentKeys);
    if (result == kLibraryResultDone) {
        for (const QString &key : documentKeys) {
            if (const Document document = mDocumentList.value(key))
                document->setDocumentIsInTrash(false);
        }
    }
    platform::NotificationCenter::defaultCenter().post(kKLDocumentAddNotification, nullptr, {});
    return result;
}

// --- Rows ------------------------------------------------------------------------------------------------------

void KLOrganizerHandler::updateDocumentAnnotationState(bool annotated, const QString &documentKey)
{
    if (!documentKey.isEmpty())
        database().updateDocumentAnnotationState(annotated, documentKey);
}

int KLOrganizerHandler::updateDocumentMovieName(const QString &movieName, const QString &documentKey)
{
    return database().updateDocumentMovieName(movieName, documentKey);
}

void KLOrganizerHandler::updateDocumentDurationString(const QString &duration, const QString &documentKey)
{
    database().updateDocumentDurationString(duration, documentKey);
}

int KLOrganizerHandler::updateDocumentName(const QString &name, const QString &documentKey)
{
    return database().updateDocumentName(name, documentKey);
}

int KLOrganizerHandler::updateDocumentType(qint64 type, const QString &documentKey)
{
    return database().updateDocumentType(type, documentKey);
}

int KLOrganizerHandler::updateDocumentTags(const QStringList &tags, const QString &documentKey)
{
    return database().updateDocumentTags(tags, documentKey);
}

int KLOrganizerHandler::updateDocumentDescription(const QString &description, const QString &documentKey)
{
    return database().updateDocumentDescription(description, documentKey);
}

int KLOrganizerHandler::updateDocumentSize(const QString &size, const QString &documentKey)
{
    return database().updateDocumentSize(size, documentKey);
}

int KLOrganizerHandler::updateDocumentTitle(const QString &title, const QString &documentKey)
{
    return database().updateDocumentTitle(title, documentKey);
}

int KLOrganizerHandler::updateDocumentCreationDate(const QDateTime &date, const QString &documentKey)
{
    return database().updateDocumentCreationDate(date, documentKey);
}

int KLOrganizerHandler::updateDocumentURL(const QString &url, const QString &documentKey)
{
    return database().updateDocumentURL(url, documentKey);
}

int KLOrganizerHandler::updateDocumentDuration(qint64 seconds, const QString &documentKey)
{
    return database().updateDocumentDuration(seconds, documentKey);
}

int KLOrganizerHandler::updateDocumentMediaType(qint64 mediaType, const QString &documentKey)
{
    return database().updateDocumentMediaType(mediaType, documentKey);
}

void KLOrganizerHandler::updateDocumentPublishType(const QVariantList &sites, const QString &documentKey)
{
    database().updateDocumentPublishType(sites, documentKey);
}

void KLOrganizerHandler::updateDocumentUploadURLInfo(const QVariantMap &urls, const QString &documentKey)
{
    database().updateDocumentUploadURL(urls, documentKey);
}
