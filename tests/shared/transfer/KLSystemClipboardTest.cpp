// Files and pictures on the system clipboard as another program reads them
// (xclip in a process of its own), and a new capture on both pasteboards.
#include "DocumentTestSupport.h"

#include "shared/transfer/KLCaptureClipBoardHandler.h"
#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"
#include "shared/transfer/KLSystemClipboard.h"
#include "shared/transfer/KLTransferFolders.h"

#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"

#include "testsupport/OtherProgramClipboard.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace documenttests;
using testsupport::OtherProgramClipboard;

namespace {

QString writtenPicture(const QString &name, const QImage &image, platform::ImageFileFormat format)
{
    const QString path = testsupport::pathInHome(name);
    // The write returns something that is false on success. EXPECT is used because ASSERT returns
    // without a value, which a function returning a QString cannot do.
    EXPECT_FALSE(platform::ImageIO::write(image, path, format));
    return path;
}

QByteArray content(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A new content holding the files, as a copy makes it.
void copyFiles(const QStringList &paths)
{
    // The declaration starts the new content, so it has to come before the files are written.
    KLPasteboard::pasteboard().declareTypes({ kKelvanoImageAnnotationType });
    KLSystemClipboard::writeFiles(paths, true);
}

} // namespace

TEST(KLSystemClipboard, FileManagersGetTheFilesAndImageProgramsTheFirstPictureUnderItsOwnType)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QImage picture = testPicture({ 40, 30 }, 3);
    const QString png = writtenPicture(QStringLiteral("First.png"), picture, platform::ImageFileFormat::PNG);
    // The space in the name has to survive the way through a URI list and back.
    const QString jpeg = writtenPicture(QStringLiteral("Second name.jpg"), picture, platform::ImageFileFormat::JPEG);

    copyFiles({ png, jpeg });
    const QStringList targets = OtherProgramClipboard::targets();
    EXPECT_TRUE(targets.contains(QStringLiteral("text/uri-list"))) << qPrintable(targets.join(u' '));
    EXPECT_TRUE(targets.contains(QStringLiteral("x-special/gnome-copied-files")));
    // Only the first file is offered as a picture, and that is the PNG.
    EXPECT_FALSE(targets.contains(QStringLiteral("image/jpeg")));
    // The order of the files counts too, as the lists are compared as a whole.
    EXPECT_EQ(OtherProgramClipboard::filesOfUriList(OtherProgramClipboard::data(QStringLiteral("text/uri-list"))),
              (QStringList { png, jpeg }));
    const QByteArray copied = OtherProgramClipboard::data(QStringLiteral("x-special/gnome-copied-files"));
    EXPECT_TRUE(copied.startsWith("copy\n")) << copied.constData();
    // Skips the five bytes of "copy\n"; what follows is read like a URI list.
    EXPECT_EQ(OtherProgramClipboard::filesOfUriList(copied.mid(5)), (QStringList { png, jpeg }));
    // Data that cannot be decoded becomes a null image, so the comparison fails instead of the
    // test crashing.
    const QImage pasted = platform::ImageIO::readData(OtherProgramClipboard::data(QStringLiteral("image/png"))).valueOr(QImage());
    // QImage calls images of different pixel formats unequal, and a decoder may pick another one
    // than the original has. PNG loses nothing, so the pixels can be compared exactly.
    EXPECT_EQ(pasted.convertToFormat(QImage::Format_ARGB32), picture.convertToFormat(QImage::Format_ARGB32));

    // A JPEG first: its bytes go under its own type, never under PNG's.
    copyFiles({ jpeg });
    // Compares bytes, not pixels: this holds only if the file is passed on as it is, as encoding a
    // JPEG again would change it.
    EXPECT_EQ(OtherProgramClipboard::data(QStringLiteral("image/jpeg")), content(jpeg));
    EXPECT_FALSE(OtherProgramClipboard::targets().contains(QStringLiteral("image/png")));
}

TEST(KLSystemClipboard, APictureGoesAsAFileOfItsOwnPrivateFolderThatTheNextCopyReplaces)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Starts a new content, as the copy of a picture does not declare any types here.
    KLPasteboard::pasteboard().declareTypes({});
    ASSERT_FALSE(KLSystemClipboard::copyImageToClipboard(testPicture({ 20, 10 }, 1)));
    // Has to be read before the second copy, after which the function names the new folder.
    const QString first = KLSystemClipboard::copiedFilesFolder();
    KLPasteboard::pasteboard().declareTypes({});
    ASSERT_FALSE(KLSystemClipboard::copyImageToClipboard(testPicture({ 30, 10 }, 2)));
    const QString second = KLSystemClipboard::copiedFilesFolder();

    EXPECT_FALSE(QFileInfo::exists(first)) << "the first copy's folder went with the second copy";
    const QStringList files = OtherProgramClipboard::filesOfUriList(OtherProgramClipboard::data(QStringLiteral("text/uri-list")));
    // Exactly one file, in the second folder: nothing of the first copy is listed any more.
    ASSERT_EQ(files, QStringList { second + u'/' + KLSystemClipboard::kAnnotationFileName });
    // The two pictures differ in width, 20 and 30, so the size tells which of them was written.
    EXPECT_EQ(platform::ImageIO::read(files.first()).valueOr(QImage()).size(), QSize(30, 10));
    EXPECT_TRUE(files.first().startsWith(KLTransferFolders::parentFolder())) << "not in the shared temporary folder";
    // Masks out three permissions, reading by the group and reading or entering by others; none of
    // them may be set.
    EXPECT_EQ(QFileInfo(second).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
}

TEST(KLCaptureClipBoardHandler, ACaptureGoesToBothPasteboardsOnlyOnceItsFileIsWhole)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TestOrganizer organizer;
    const QImage captured = testPicture({ 64, 48 }, 5);
    const auto document = savedCapture(organizer, captured, QStringLiteral("Capture"));
    // A name with path parts in it: the leading dots go and each slash becomes a dash, which gives
    // "-Screen-shot" and keeps the file inside its folder.
    document->setDocumentName(QStringLiteral("../Screen/shot"));
    KLCaptureClipBoardHandler handler;
    // The document comes first, since the file made from the picture takes its name from it.
    handler.setCaptureClipBoardForDocument(document);
    handler.setUpCaptureClipBoard(captured);

    // Known only after the set-up has written the file.
    const QString path = handler.filePath();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("-Screen-shot.png"));
    // Together with the file name above, this shows that the document's name did not lead out of
    // the transfer folder.
    EXPECT_TRUE(path.startsWith(KLTransferFolders::parentFolder()));
    EXPECT_EQ(OtherProgramClipboard::filesOfUriList(OtherProgramClipboard::data(QStringLiteral("text/uri-list"))),
              QStringList { path });
    const QImage pasted = platform::ImageIO::readData(OtherProgramClipboard::data(QStringLiteral("image/png"))).valueOr(QImage());
    EXPECT_EQ(pasted.convertToFormat(QImage::Format_ARGB32), captured.convertToFormat(QImage::Format_ARGB32));
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    EXPECT_EQ(pasteboard.declaredTypes(), QStringList { kKelvanoImageAnnotationType });
    // The program's own pasteboard carries the file's path, not the picture.
    EXPECT_EQ(pasteboard.propertyListForType(kKelvanoImageAnnotationType), QVariantList { path });

    // No folder can be made for the next one: the clipboard keeps the first.
    QDir(KLTransferFolders::parentFolder()).removeRecursively();
    // A plain file now stands where the parent folder was, so no folder can be created below it
    // and the next set-up has to fail.
    ASSERT_FALSE(platform::FileUtilities::writeNewFile(KLTransferFolders::parentFolder(), "in the way"));
    // Returns no error to the caller; the failure shows only in the clipboard staying as it was.
    handler.setUpCaptureClipBoard(testPicture({ 10, 10 }, 6));
    // The first path is still offered although its file went with the parent folder: a failed
    // capture neither clears the clipboard nor replaces what is on it.
    EXPECT_EQ(OtherProgramClipboard::filesOfUriList(OtherProgramClipboard::data(QStringLiteral("text/uri-list"))),
              QStringList { path });
    // The program's own pasteboard has to agree, so a new declaration may not come before the file
    // is written: it would already have emptied this list.
    EXPECT_EQ(pasteboard.propertyListForType(kKelvanoImageAnnotationType), QVariantList { path });
}
