#pragma once

#include "TestPicture.h"

#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

class KLDocument;
class KLImageDocument;
class KLMovieDocument;
class KLShapeObject;

namespace documenttests {

// A library package in a temporary folder ("Images", "Videos", a database
// opened in the shared interface), and an organizer of it: documents by key,
// names "Capture", "Capture 2" …, bundles in the package, rows in the real
// database. It installs itself as the shared organizer while it lives.
class TestOrganizer : public KLOrganizerDocuments
{
public:
    TestOrganizer();
    ~TestOrganizer() override;

    QString packagePath() const { return mPackage.path(); }
    QString imagesPath() const { return packagePath() + QStringLiteral("/Images"); }
    QString videosPath() const { return packagePath() + QStringLiteral("/Videos"); }
    // The rows of the database file, each column as text.
    QList<QStringList> rows(const QString &sql) const;

    // --- What a test sets or reads
    // Every addition answers this code when it is not 0.
    int refuseAdditionsWith = 0;
    // Answered by updateDocumentMovieName when not 0.
    int refuseMovieNameWith = 0;
    QHash<QString, qint64> collectionTypes;
    QHash<QString, QString> parentCollections;
    QList<QPair<QString, QString>> collectionAdditions;
    QStringList deletedKeys;
    QStringList trashedKeys;
    QList<std::shared_ptr<KLDocument>> temporaryDocuments;

    int addDocument(const Document &document) override;
    int addDocumentWithoutUIUpdate(const Document &document) override { return addDocument(document); }
    void addNewDocument(const Document &document) override;
    // Listed by key too, as the program's organizer lists it.
    void addTemporaryDocument(const Document &document) override;
    void addDocumentFromDefaultCollection(const QString &documentKey, const QString &collectionKey) override;
    void buildInformationFromDocument(const Document &document, QVariantMap &info) override;
    void buildDocument(const Document &document, QVariantMap &info) override;
    void createPhysicalDocumentInstance(const Document &document, WrittenHandler written) override;
    QString generateDocumentKey() override;
    Document documentForKey(const QString &documentKey) override { return mDocuments.value(documentKey); }
    Document documentAtPath(const QString &bundlePath) override;
    qint64 collectionTypeForKey(const QString &collectionKey) override { return collectionTypes.value(collectionKey); }
    QString parentCollectionKeyForCollectionKey(const QString &collectionKey) override
    {
        return parentCollections.value(collectionKey);
    }
    QString documentName(const Document &document) override;
    QString generateUniqueNameForDocumentGivenName(const QString &name) override;
    QString generateUniqueNameForDuplicateDocument(const QString &name) override;
    void setDocumentPath(const Document &document) override;
    int renameDocument(const Document &document, const QString &name) override;
    void deleteDocumentForKeys(const QStringList &keys, const QString &) override { deletedKeys.append(keys); }
    void optionDeleteDocumentForKeys(const QStringList &keys, const QString &) override { trashedKeys.append(keys); }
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
    void updateDocumentPublishType(const QVariantList &, const QString &) override {}
    void updateDocumentUploadURLInfo(const QVariantMap &, const QString &) override {}

private:
    QTemporaryDir mPackage;
    QHash<QString, Document> mDocuments;
    // The names of the bundle paths handed out, as the program's organizer
    // claims them: captures made together are named apart.
    QSet<QString> mPlacedNames;
};

// A rectangle shape at the rectangle (canvas coordinates) with the tool id.
std::shared_ptr<KLShapeObject> shapeAt(const QRectF &rect, const QString &toolId = QStringLiteral("1001"));
// Runs the main thread's events until the document's save notification came.
bool waitForSave(const KLDocument &document);
// The main thread's events until nothing is left to do for a moment.
void settle();
// A new image document of the picture in the organizer's library, saved
// once (its bundle written) and loaded.
std::shared_ptr<KLImageDocument> savedCapture(TestOrganizer &organizer, const QImage &picture,
                                              const QString &name = QStringLiteral("Capture"));
// The document of a recording's bundle whose movie "<name>.mov" stands in
// its Original folder, added to the organizer's library (the test fails
// where the library refuses it); not loaded.
std::shared_ptr<KLMovieDocument> libraryMovie(KLOrganizerDocuments &organizer, const QString &bundlePath, const QString &name);
// Loads the bundle into a new document object through its own load.
std::shared_ptr<KLImageDocument> openBundle(const QString &bundlePath);
QByteArray fileContent(const QString &path);
QVariantMap propertyList(const QString &path);
// The class names of the document's annotations, in their order.
QStringList classNames(const KLImageDocument &document);

} // namespace documenttests
