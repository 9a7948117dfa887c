#pragma once

#include "shared/library/KLOrganizerHandler.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class KLImageDocument;

namespace librarytests {

// A library package in a temporary folder, built as the program builds a new
// one (its database with the predefined collections), set as the library
// location, and the organizer of it, loaded.
class TestLibrary
{
public:
    // In a temporary folder, or at the given package path.
    explicit TestLibrary(const QString &packagePath = {});
    ~TestLibrary();
    TestLibrary(const TestLibrary &) = delete;
    TestLibrary &operator=(const TestLibrary &) = delete;

    KLOrganizerHandler &organizer() { return *mOrganizer; }
    QString packagePath() const { return mPackagePath; }
    QString imagesPath() const { return packagePath() + QStringLiteral("/Images"); }
    QString databasePath() const;
    QString collectionKey(const QString &name) const;
    // Runs statement text on the organizer's connection.
    bool executeSQL(const QString &sql) const;
    // The rows the query answers on a connection of its own, each column as text.
    QList<QStringList> rows(const QString &sql) const;
    // A new capture of the picture, added through the organizer and saved.
    std::shared_ptr<KLImageDocument> addCapture(const QString &name = {});

private:
    QTemporaryDir mPackage;
    QString mPackagePath;
    std::unique_ptr<KLOrganizerHandler> mOrganizer;
};

QImage testPicture(int seed = 1);
// A PNG of noise, which PNG cannot make much smaller and takes a while to store.
QString writeNoisePicture(const QString &path, QSize size);
// The main thread's events until the saves and notifications are through.
void settle();

// The document's DocumentIsInTrash column as text; "<no row>" without a row.
QString stateOf(TestLibrary &library, const QString &key);

} // namespace librarytests
