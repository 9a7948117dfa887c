#pragma once

#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLOrganizerUpdates.h"

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class KLDocument;

// Collection types of the library, as the organizer answers them: the
// database's (kTrashCollectionType, kSmartCollectionType, kUserCollectionType)
// and these.
inline constexpr qint64 kNoCollectionType = 0;
inline constexpr qint64 kDefaultCollectionType = kLibraryCollectionType;
// A collection whose members belong to its parent collection.
inline constexpr qint64 kChildCollectionType = kSearchCollectionType;

// What the documents and the engine ask of the library's organizer, which
// keeps the document objects of the library by key, names and places their
// bundles and stores them in the library database. The organizer implements
// it and installs itself with setSharedOrganizer() for as long as it lives
// (which also installs it as the KLOrganizerUpdates of the summary records).
//
// The operations answering an int answer the database result code (0 and 101
// are success). Main thread, unless an operation says otherwise.
class KLOrganizerDocuments : public KLOrganizerUpdates
{
public:
    using Document = std::shared_ptr<KLDocument>;

    static KLOrganizerDocuments *sharedOrganizer();
    // nullptr removes it. The caller keeps ownership.
    static void setSharedOrganizer(KLOrganizerDocuments *organizer);

    // --- Adding -------------------------------------------------------------------------
    // Adds the document's row (on the main thread, from any thread) and, on
    // success, gives the document its key and files it under it.
    virtual int addDocument(const Document &document) = 0;
    // The same without telling the interface.
    virtual int addDocumentWithoutUIUpdate(const Document &document) = 0;
    // Files a document that has its row and key already (a duplicate).
    virtual void addNewDocument(const Document &document) = 0;
    // Files a document that has no row (a temporary copy for export).
    virtual void addTemporaryDocument(const Document &document) = 0;
    // Adds the document to the collection unless it is a default collection.
    virtual void addDocumentFromDefaultCollection(const QString &documentKey, const QString &collectionKey) = 0;
    // The document's row as the database takes it, "DocumentKey" included.
    virtual void buildInformationFromDocument(const Document &document, QVariantMap &info) = 0;
    // Sets the document's facts from the information, completing it (a new
    // key under "DocumentKey" among them).
    virtual void buildDocument(const Document &document, QVariantMap &info) = 0;
    // The end of a new document's first save, on the main thread: the null
    // error once its bundle is on the disk.
    using WrittenHandler = std::function<void(const platform::Error &error)>;
    // Makes the "Images" or "Videos" folder when missing and hands the
    // document (which has its key) to the serialisation service's first
    // save, whose end `written` hears.
    virtual void createPhysicalDocumentInstance(const Document &document, WrittenHandler written) = 0;
    // A new document key, unique in the library however many programs use it.
    virtual QString generateDocumentKey() = 0;

    // --- Finding --------------------------------------------------------------------------
    virtual Document documentForKey(const QString &documentKey) = 0;
    virtual Document documentAtPath(const QString &bundlePath) = 0;
    virtual qint64 collectionTypeForKey(const QString &collectionKey) = 0;
    // Null for a collection without parent.
    virtual QString parentCollectionKeyForCollectionKey(const QString &collectionKey) = 0;

    // --- Names and places -----------------------------------------------------------------
    // The default name of the document (of a new one for none), unique.
    virtual QString documentName(const Document &document) = 0;
    virtual QString generateUniqueNameForDocumentGivenName(const QString &name) = 0;
    virtual QString generateUniqueNameForDuplicateDocument(const QString &name) = 0;
    // Names an unnamed document and sets its bundle path in "Images" or "Videos".
    virtual void setDocumentPath(const Document &document) = 0;
    // 0 renamed, 1 a bundle of that name exists, 2 empty name, 3 a line
    // break or a colon, 4 the rename failed.
    virtual int renameDocument(const Document &document, const QString &name) = 0;

    // --- Deleting ---------------------------------------------------------------------------
    virtual void deleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey) = 0;
    // Moves the documents to the trash.
    virtual void optionDeleteDocumentForKeys(const QStringList &documentKeys, const QString &collectionKey) = 0;

    // --- Rows --------------------------------------------------------------------------------
    virtual void updateDocumentAnnotationState(bool annotated, const QString &documentKey) = 0;
    virtual int updateDocumentMovieName(const QString &movieName, const QString &documentKey) = 0;
    virtual void updateDocumentDurationString(const QString &duration, const QString &documentKey) = 0;
};
