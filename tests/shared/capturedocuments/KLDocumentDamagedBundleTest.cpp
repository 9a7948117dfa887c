// Bundles the program finds damaged and libraries it cannot write: a picture
// file that went missing (or a name that cannot be used) keeps the rest of
// the document editable and saved, what a stopped write left behind goes
// when the bundle is read, and a save into a read-only library says why.
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLShapeObject.h"

#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

using namespace documenttests;

namespace {

// A capture with a second picture dropped on it, saved: the bundle and the
// file of the dropped picture.
std::pair<QString, QString> captureWithTwoPictures(TestOrganizer &organizer)
{
    const auto document = savedCapture(organizer, testPicture({ 200, 160 }));
    const auto dropped = document->getImageObjectFromCIImage(testPicture({ 40, 40 }, 2), QStringLiteral("Dropped"));
    document->addAnnotation(dropped);
    settle();
    document->documentDidBecomeDirty();
    EXPECT_TRUE(document->saveDocument());
    return { document->documentPath(), dropped->imagePath() };
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

enum class Damage { MissingFile,
                    UnusableName };

class KLDocumentMissingPictureTest : public ::testing::TestWithParam<Damage>
{
};

} // namespace

TEST_P(KLDocumentMissingPictureTest, ThePictureKeepsItsPlaceWithoutItsFileTheUserIsToldAndTheEditIsSaved)
{
    TestOrganizer organizer;
    const auto [bundle, droppedFile] = captureWithTwoPictures(organizer);
    const QString droppedName = QFileInfo(droppedFile).fileName();
    const QString xmlPath = bundle + QStringLiteral("/PixmosaDocument.xml");
    if (GetParam() == Damage::MissingFile) {
        ASSERT_TRUE(QFile::remove(droppedFile));
    } else {
        // A name that would lead out of the bundle is never taken.
        QByteArray xml = fileContent(xmlPath);
        ASSERT_TRUE(xml.contains(droppedName.toUtf8()));
        const QByteArray attribute = QByteArray("ImageFileName=\"") + droppedName.toUtf8() + QByteArray("\"");
        xml.replace(attribute, QByteArray("ImageFileName=\"../../Outside.png\""));
        writeFile(xmlPath, xml);
    }
    const QByteArray basePicture = fileContent(bundle + QStringLiteral("/Original/Capture.png"));

    const auto document = openBundle(bundle);
    const QString notice = document->loadNotice().localizedDescription();
    EXPECT_FALSE(document->loadNotice().isNull());
    if (GetParam() == Damage::MissingFile)
        EXPECT_TRUE(notice.contains(droppedName)) << qPrintable(notice);
    else
        EXPECT_TRUE(notice.contains(QStringLiteral("cannot be used"))) << qPrintable(notice);

    document->addAnnotation(shapeAt(QRectF(10, 10, 30, 20)));
    settle();
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument()) << qPrintable(document->lastSaveError().localizedDescription());

    const auto reread = openBundle(bundle);
    EXPECT_EQ(classNames(*reread), (QStringList { "KLCanvasObject", "KLImageObject", "KLImageObject", "KLShapeObject" }));
    EXPECT_EQ(fileContent(bundle + QStringLiteral("/Original/Capture.png")), basePicture);
    EXPECT_FALSE(QFileInfo::exists(organizer.packagePath() + QStringLiteral("/Outside.png")));
    EXPECT_FALSE(fileContent(bundle + QStringLiteral("/PixmosaDocument.xml")).contains("Outside.png"));
}

INSTANTIATE_TEST_SUITE_P(Damages, KLDocumentMissingPictureTest,
                         ::testing::Values(Damage::MissingFile, Damage::UnusableName));

TEST(KLDocumentDamagedBundleTest, WhatAStoppedWriteLeftBehindGoesWhenTheBundleIsRead)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 60, 40 }));
    const QString bundle = document->documentPath();
    // The temporary files of atomic writes that never took their place: the
    // save journal's own, a summary's, and a staging file of a save.
    const QStringList leftOvers { QStringLiteral("/..PixmosaSave.journal.k3x9q2"), QStringLiteral("/.Summary.plist.0z81"),
                                  QStringLiteral("/Original/.Capture.png.pixmosa-save-5f3a") };
    for (const QString &leftOver : leftOvers)
        writeFile(bundle + leftOver, "partial");
    const QByteArray summary = fileContent(bundle + QStringLiteral("/Summary.plist"));

    openBundle(bundle);
    for (const QString &leftOver : leftOvers)
        EXPECT_FALSE(QFileInfo::exists(bundle + leftOver)) << qPrintable(leftOver);
    EXPECT_EQ(fileContent(bundle + QStringLiteral("/Summary.plist")), summary);
}

TEST(KLDocumentDamagedBundleTest, ASaveIntoALibraryOnAReadOnlyDiskFailsAndNamesTheCause)
{
    QTemporaryDir mountPoint;
    const QByteArray point = mountPoint.path().toLocal8Bit();
    if (mount("tmpfs", point.constData(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "no file system can be mounted here";
    {
        TestOrganizer organizer;
        const auto saved = savedCapture(organizer, testPicture({ 60, 40 }));
        const QString bundle = mountPoint.path() + QStringLiteral("/Capture.pixmosa");
        ASSERT_TRUE(platform::FileUtilities::copyItem(saved->documentPath(), bundle).isNull());
        const auto document = openBundle(bundle);
        ASSERT_EQ(mount("tmpfs", point.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=8m"), 0);

        document->addAnnotation(shapeAt(QRectF(4, 4, 10, 10)));
        settle();
        document->documentDidBecomeDirty();
        EXPECT_FALSE(document->saveDocument());
        EXPECT_EQ(document->lastSaveError().userInfo().value(platform::kLocalizedFailureReasonKey).toString(),
                  QString::fromLocal8Bit(std::strerror(EROFS)));
    }
    umount(point.constData());
}
