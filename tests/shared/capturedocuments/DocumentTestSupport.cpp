/*
 * Gives tests a document library on disk and short ways to fill and inspect it. The organizer
 * keeps live documents by key, hands out names and bundle paths, and passes row changes on to the
 * shared database interface, while bundles are written by the serialisation service. Organizer,
 * engine, services and database are reached through process-wide instances, so a test works with
 * one TestOrganizer at a time and its destructor has to undo what it installed. Some work finishes
 * through the event loop, which is why several helpers run events before they return.
 */
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLDocumentRenameRequest.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SqliteRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace documenttests {

TestOrganizer::TestOrganizer()
{
    // mkpath also creates missing parents. The Database folder has to exist before createDatabase,
    // because SQLite creates a database file but not the folders above it.
    QDir().mkpath(imagesPath());
    QDir().mkpath(videosPath());
    QDir().mkpath(packagePath() + QStringLiteral("/Database"));
    KLAppInfo::updatePackageLocation(packagePath());
    EXPECT_TRUE(KLDatabaseInterface::sharedDatabaseInterface().createDatabase(
        packagePath() + QStringLiteral("/Database/PixmosaDatabase.db")));
    // A failed EXPECT_TRUE above does not stop the constructor, so the organizer is installed as
    // the shared one even then.
    setSharedOrganizer(this);
}

// The order matters: pending events run while the organizer and the database are still in place,
// then the engine lets go of its documents, and only then are the service, the shared organizer
// and the database taken away.
TestOrganizer::~TestOrganizer()
{
    // The library closes: its work ends, nothing of it stays active in the
    // engine, and the serialisation service, which knows its documents by
    // keys the next library hands out again, goes with it.
    settle();
    KLEngine &engine = KLEngine::sharedEngine();
    engine.setActiveDocument(nullptr);
    engine.setSelectedDocuments({});
    engine.setActiveCollectionKey({});
    KLAppServices::appServices().unregisterService(kDocumentSerializeServiceKey);
    setSharedOrganizer(nullptr);
    // Closed here in the body, because the member mPackage is destroyed afterwards and removes the
    // folder that holds the database file.
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
}

// Opens the database file by its path instead of asking the shared interface, so a test sees what
// has really reached the file.
QList<QStringList> TestOrganizer::rows(const QString &sql) const
{
    return testsupport::sqliteRows(packagePath() + QStringLiteral("/Database/PixmosaDatabase.db"), sql);
}

int TestOrganizer::addDocument(const Document &document)
{
    // The refusal comes before any work: no row is written, and the document keeps its key and
    // stays unlisted.
    if (refuseAdditionsWith != 0)
        return refuseAdditionsWith;
    QVariantMap info;
    buildInformationFromDocument(document, info);
    const int result = KLDatabaseInterface::sharedDatabaseInterface().addDocumentWithInfo(info);
    if (isLibraryResultSuccess(result)) {
        // The key is read from info after the insertion, so the document is listed under the key
        // its row was added with. A refused document is neither given a key nor listed.
        document->setDocumentKey(info.value(kDocumentKey).toString());
        mDocuments.insert(document->documentKey(), document);
    }
    return result;
}

// Lists the document without writing a row. The key must be set beforehand: insert replaces an
// entry of the same key, so two documents with an empty key would displace each other.
void TestOrganizer::addNewDocument(const Document &document)
{
    mDocuments.insert(document->documentKey(), document);
}

void TestOrganizer::addTemporaryDocument(const Document &document)
{
    // A null document is recorded too, so a test can see that the call was made, but it is not
    // listed, since listing reads its key.
    temporaryDocuments.append(document);
    if (document)
        addNewDocument(document);
}

void TestOrganizer::addDocumentFromDefaultCollection(const QString &documentKey, const QString &collectionKey)
{
    collectionAdditions.append({ documentKey, collectionKey });
}

void TestOrganizer::buildInformationFromDocument(const Document &document, QVariantMap &info)
{
    info = KLDocumentCreateAction::documentCreationInfo(*document);
}

// Adds only a fresh key to info; other entries stay, and a key already there is replaced.
void TestOrganizer::buildDocument(const Document &, QVariantMap &info)
{
    info.insert(kDocumentKey, generateDocumentKey());
}

void TestOrganizer::createPhysicalDocumentInstance(const Document &document, WrittenHandler written)
{
    QDir().mkpath(document->documentMediaType() == kMovieMediaType ? videosPath() : imagesPath());
    KLDocumentSerializeService::sharedService()->saveOnCreation(document, std::move(written));
}

QString TestOrganizer::generateDocumentKey()
{
    return KLDatabaseInterface::sharedDatabaseInterface().generateDocumentKey();
}

// Compares the path text exactly, so another spelling of the same path finds nothing. as_const
// keeps the loop from detaching the hash.
TestOrganizer::Document TestOrganizer::documentAtPath(const QString &bundlePath)
{
    for (const Document &document : std::as_const(mDocuments)) {
        if (document->documentPath() == bundlePath)
            return document;
    }
    return nullptr;
}

// The document plays no part: images and movies draw on one series of "Capture" names.
QString TestOrganizer::documentName(const Document &)
{
    return generateUniqueNameForDocumentGivenName(QStringLiteral("Capture"));
}

// Finds a free name but does not reserve it: two calls in a row give the same answer unless
// setDocumentPath claims the name in between.
QString TestOrganizer::generateUniqueNameForDocumentGivenName(const QString &name)
{
    const auto taken = [this](const QString &candidate) {
        // Both folders are searched whatever the media type, so an image and a movie never get the
        // same name from here.
        for (const QString &folder : { imagesPath(), videosPath() }) {
            if (QFileInfo::exists(folder + u'/' + candidate + QStringLiteral(".pixmosa")))
                return true;
        }
        for (const Document &document : std::as_const(mDocuments)) {
            if (document->documentName() == candidate)
                return true;
        }
        // Catches a name whose path was handed out while its bundle is not yet on disk and its
        // document not yet listed.
        return mPlacedNames.contains(candidate);
    };
    QString candidate = name;
    // The bare name is tried first and numbering starts at 2: with "Capture" and "Capture 2"
    // taken, n goes from 2 to 3 and the result is "Capture 3".
    for (int n = 2; taken(candidate); ++n)
        candidate = name + u' ' + QString::number(n);
    return candidate;
}

// The suffix comes before the number: copies of "Capture" are named "Capture copy", then "Capture
// copy 2".
QString TestOrganizer::generateUniqueNameForDuplicateDocument(const QString &name)
{
    return generateUniqueNameForDocumentGivenName(name + QStringLiteral(" copy"));
}

// The media type must be set before this call, because it picks the folder. A name the document
// already has is used as it is, without a check that it is free.
void TestOrganizer::setDocumentPath(const Document &document)
{
    if (document->documentName().isEmpty())
        document->setDocumentName(documentName(document));
    const QString folder = document->documentMediaType() == kMovieMediaType ? videosPath() : imagesPath();
    // Claimed names are not given back while the organizer lives, not even after a rename.
    mPlacedNames.insert(document->documentName());
    document->setDocumentPath(folder + u'/' + document->documentName() + QStringLiteral(".pixmosa"));
}

int TestOrganizer::renameDocument(const Document &document, const QString &name)
{
    // The handler writes into this local, so it has to run before renameDocument returns; without
    // a reported success the answer is 4.
    bool renamed = false;
    KLDocumentRenameRequest().renameDocument(document, name, [&renamed](bool success) { renamed = success; });
    return renamed ? 0 : 4;
}

void TestOrganizer::updateDocumentAnnotationState(bool annotated, const QString &documentKey)
{
    KLDatabaseInterface::sharedDatabaseInterface().updateDocumentAnnotationState(annotated, documentKey);
}

int TestOrganizer::updateDocumentMovieName(const QString &movieName, const QString &documentKey)
{
    // Answers before the database is asked, so the row keeps its former movie name.
    if (refuseMovieNameWith != 0)
        return refuseMovieNameWith;
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentMovieName(movieName, documentKey);
}

void TestOrganizer::updateDocumentDurationString(const QString &duration, const QString &documentKey)
{
    KLDatabaseInterface::sharedDatabaseInterface().updateDocumentDurationString(duration, documentKey);
}

// Like the update methods after it, this changes the row of the key and returns the database's
// code unaltered; the document object in mDocuments is not touched here.
int TestOrganizer::updateDocumentName(const QString &name, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentName(name, key);
}

int TestOrganizer::updateDocumentType(qint64 type, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentType(type, key);
}

int TestOrganizer::updateDocumentTags(const QStringList &tags, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentTags(tags, key);
}

int TestOrganizer::updateDocumentDescription(const QString &description, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentDescription(description, key);
}

int TestOrganizer::updateDocumentSize(const QString &size, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentSize(size, key);
}

int TestOrganizer::updateDocumentTitle(const QString &title, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentTitle(title, key);
}

int TestOrganizer::updateDocumentCreationDate(const QDateTime &date, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentCreationDate(date, key);
}

int TestOrganizer::updateDocumentURL(const QString &url, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentURL(url, key);
}

int TestOrganizer::updateDocumentDuration(qint64 seconds, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentDuration(seconds, key);
}

int TestOrganizer::updateDocumentMediaType(qint64 mediaType, const QString &key)
{
    return KLDatabaseInterface::sharedDatabaseInterface().updateDocumentMediaType(mediaType, key);
}

// --- Helpers ------------------------------------------------------------------------------------------------

std::shared_ptr<KLShapeObject> shapeAt(const QRectF &rect, const QString &toolId)
{
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setSize(rect.size());
    // The location is the centre, not a corner: for (10, 10, 20, 20) the shape is sized 20 by 20
    // and moved to (20, 20).
    shape->moveToLocation(rect.center());
    shape->setToolId(toolId);
    return shape;
}

// Observes this one document from the moment of the call, so a save announced earlier is not
// noticed. The observer token is held in a local until the wait is over.
bool waitForSave(const KLDocument &document)
{
    bool saved = false;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kDocumentSaveNotification, &document, [&saved](const platform::Notification &) { saved = true; });
    return testsupport::processEventsUntil([&saved] { return saved; });
}

// Each round stops after 20 ms or when no event is pending, and later rounds pick up events that
// earlier ones caused. This is a bounded wait: longer work on another thread can outlast it.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::shared_ptr<KLImageDocument> savedCapture(TestOrganizer &organizer, const QImage &picture, const QString &name)
{
    std::shared_ptr<KLImageDocument> document
        = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), picture, kHelperScreenCapture, name);
    // Added before it is saved, so the document already has its key from the library when its
    // bundle is written.
    EXPECT_TRUE(isLibraryResultSuccess(organizer.addDocument(document)));
    EXPECT_TRUE(document->saveDocument());
    settle();
    return document;
}

std::shared_ptr<KLMovieDocument> libraryMovie(KLOrganizerDocuments &organizer, const QString &bundlePath, const QString &name)
{
    auto movie = std::make_shared<KLMovieDocument>();
    movie->readSummary(bundlePath);
    // Set after readSummary, so these values replace what the summary supplied, and before
    // addDocument, which builds the row from the document's properties.
    movie->setDocumentName(name);
    movie->setDocumentMediaType(kMovieMediaType);
    movie->setMovieName(name + QStringLiteral(".mov"));
    EXPECT_TRUE(isLibraryResultSuccess(organizer.addDocument(movie)));
    return movie;
}

// The new object is not listed in the organizer, so it is separate from a document already held
// for the same bundle. It is returned even when loading failed, with the failure reported.
std::shared_ptr<KLImageDocument> openBundle(const QString &bundlePath)
{
    auto document = std::make_shared<KLImageDocument>();
    document->readSummary(bundlePath);
    const platform::Error error = document->loadDocument();
    EXPECT_TRUE(error.isNull()) << qPrintable(error.localizedDescription());
    settle();
    return document;
}

// An unreadable file gives the same empty result as an empty one.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that cannot be read, or whose root is not a dictionary, gives an empty map.
QVariantMap propertyList(const QString &path)
{
    return platform::PropertyList::readFile(path).valueOr(QVariant()).toMap();
}

QStringList classNames(const KLImageDocument &document)
{
    QStringList names;
    for (const auto &annotation : document.annotationContainer()->annotations())
        names.append(annotation->className());
    return names;
}

} // namespace documenttests
