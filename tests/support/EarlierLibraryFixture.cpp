/*
 * Writes documents and a whole library to disk in the earlier layout, with its Kelvano names for
 * packages and files. The contents are stubs, and an original is just 2048 equal bytes, so tests
 * can look at names, sizes and presence but cannot decode a picture. Errors are not reported here;
 * they show up in the test as missing files.
 */
#include "testsupport/EarlierLibraryFixture.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Callers name files deep inside packages that do not exist yet, so the folders are made on
    // the way.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void writeViewState(const QString &bundlePath)
{
    // Both ways of making a document write this same state, so a test can expect a scale of 2 and
    // a zoom of 150 from either.
    const QVariantMap state { { QStringLiteral("ImageScale"), 2.0 }, { QStringLiteral("ZoomRatioInPercentage"), 150.0 } };
    platform::PropertyList::writeFile(bundlePath + QStringLiteral("/documentProperties.plist"), state,
                                      platform::PropertyList::Format::Xml)
        .ignore("a missing view state shows in the test");
}

} // namespace

void writeEarlierDocument(const QString &bundlePath, bool withViewState)
{
    // The original is named after the package without its last suffix: Shot.kelvano holds
    // Original/Shot.png.
    const QString name = QFileInfo(bundlePath).completeBaseName();
    writeFile(bundlePath + QStringLiteral("/KelvanoDocument.xml"), "<KelvanoDocument/>");
    writeFile(bundlePath + QStringLiteral("/Summary.plist"), "<plist version=\"1.0\"><dict/></plist>");
    writeFile(bundlePath + QStringLiteral("/Original/") + name + QStringLiteral(".png"), QByteArray(2048, 'p'));
    if (withViewState)
        writeViewState(bundlePath);
}

// Turns a copy of a bundle into an earlier one and returns the copy's path. The main XML file gets
// its earlier name, and the properties file gives way to the earlier view state. The source bundle
// stays as it is.
QString earlierBundleFrom(const QString &bundle, const QString &target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    platform::FileUtilities::copyItem(bundle, target).ignore("a missing bundle shows in the test");
    QFile::rename(target + QStringLiteral("/PixmosaDocument.xml"), target + QStringLiteral("/KelvanoDocument.xml"));
    QFile::remove(target + QStringLiteral("/PixmosaDocumentProperties.plist"));
    writeViewState(target);
    return target;
}

QString makeEarlierLibrary(const QString &folder)
{
    const QString package = folder + QStringLiteral("/KelvanoLibrary.libKelvano");
    writeFile(package + QStringLiteral("/Database/KelvanoDatabase.db"), "database");
    writeFile(package + QStringLiteral("/Database/.~KelvanoDatabase.db"), "backup");
    // This file and Notes.txt below belong to no document; they are there to show what happens to
    // strays.
    writeFile(package + QStringLiteral("/Database/journal.tmp"), "stray");
    writeEarlierDocument(package + QStringLiteral("/Images/Shot.kelvano"));
    // Bare has no view state. Blank, next, has a main file and an empty Original folder, so it is
    // a document without a picture.
    writeEarlierDocument(package + QStringLiteral("/Images/Bare.kelvano"), false);
    writeFile(package + QStringLiteral("/Images/Blank.kelvano/KelvanoDocument.xml"), "<KelvanoDocument/>");
    QDir().mkpath(package + QStringLiteral("/Images/Blank.kelvano/Original"));
    writeEarlierDocument(package + QStringLiteral("/Videos/Clip.kelvano"));
    // The document writer makes a .png, so the clip's original is renamed to look like a video.
    QFile::rename(package + QStringLiteral("/Videos/Clip.kelvano/Original/Clip.png"),
                  package + QStringLiteral("/Videos/Clip.kelvano/Original/Clip.mov"));
    writeFile(package + QStringLiteral("/Notes.txt"), "stray");
    return package;
}

} // namespace testsupport
