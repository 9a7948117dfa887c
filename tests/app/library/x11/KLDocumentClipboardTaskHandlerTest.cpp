// Copy and Cut of library documents, with the clipboard read as another
// program reads it (xclip in a process of its own).
#include "app/library/KLDocumentClipboardTaskHandler.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"
#include "shared/transfer/KLSystemClipboard.h"

#include "platform/graphics/ImageIO.h"

#include "LibraryTestSupport.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/OtherProgramClipboard.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::OtherProgramClipboard;

namespace {

// Upper limit for one command. run gives up and returns false when the completion handler has not
// been called by then.
constexpr int kExportWaitMs = 30000;

// QImage's == treats images of different formats as different, so both sides are brought to ARGB32
// before they are compared. A null image stays null, so a failed read never equals the test
// picture.
QImage pixels(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Reads the clipboard through OtherProgramClipboard and turns the list into paths. The
// copied-files type carries the same list behind a first line "copy"; these five bytes, newline
// included, are cut off so that both types give comparable results.
QStringList clipboardFiles(const QString &type = KLSystemClipboard::kUriListType)
{
    QByteArray list = OtherProgramClipboard::data(type);
    if (type == KLSystemClipboard::kCopiedFilesType) {
        EXPECT_TRUE(list.startsWith("copy\n")) << list.constData();
        list = list.mid(5);
    }
    return OtherProgramClipboard::filesOfUriList(list);
}

class KLDocumentClipboardTaskHandlerTest : public testing::Test
{
protected:
    KLDocumentClipboardTaskHandlerTest()
    {
        // Yields "Shot 1" and "Shot 2", with keys[0] and keys[1] in that order. The tests depend
        // on the order when they derive file names from an index.
        for (int seed = 1; seed <= 2; ++seed) {
            const auto document = library.addCapture();
            document->setDocumentName(QStringLiteral("Shot %1").arg(seed));
            keys.append(document->documentKey());
        }
        librarytests::settle();
        window.setGeometry(40, 40, 600, 400);
        window.show();
        KLEngine::sharedEngine().setActiveCollectionKey(library.organizer().collectionsManager().defaultCollectionKey());
    }

    // A document whose bundle has gone from the disk: its export fails.
    QString lostDocument()
    {
        // The library still knows the key although the directory behind it is gone, so a command
        // can be started for it and fails only at export. The key is not added to keys.
        const auto document = library.addCapture();
        EXPECT_TRUE(QDir(document->documentPath()).removeRecursively());
        return document->documentKey();
    }

    // Runs the command to its end; false when it did not end.
    bool run(const QStringList &documentKeys, bool cut)
    {
        // True means only that the command ended, not that it succeeded: a failed export also
        // calls the completion handler. Callers tell the outcome from alertText and the clipboard.
        auto handler = std::make_shared<KLDocumentClipboardTaskHandler>();
        bool done = false;
        handler->setBaseWindow(&window);
        handler->setDocumentKeys(documentKeys);
        handler->setCompletionHandler([&done] { done = true; });
        cut ? handler->cutSelectedItems() : handler->copySelectedItems();
        const auto alerts = testsupport::AlertRecorder::install();
        const bool ended = QTest::qWaitFor(
            [&] {
                // A failed cut is told in a sheet on the window, which the user closes.
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    // The condition is polled repeatedly while events run. accept() hides the box,
                    // so the visibility check keeps a later round from adding its text again.
                    if (auto *alert = qobject_cast<QMessageBox *>(widget); alert && alert->isVisible()) {
                        alertText = alert->informativeText() + alert->text();
                        alert->accept();
                    }
                }
                return done;
            },
            kExportWaitMs);
        // Text is appended and never cleared here, so a test that expects silence after an earlier
        // failure has to empty alertText first.
        for (const KLAlertRequest &alert : alerts->alerts)
            alertText += alert.informativeText;
        return ended;
    }

    librarytests::TestLibrary library;
    // The sheets' window.
    QWidget window;
    QStringList keys;
    QString alertText;
};

TEST_F(KLDocumentClipboardTaskHandlerTest, CopiedDocumentsReachOtherProgramsAsFilesAndTheLibraryAsRecords)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(run(keys, false));

    const QStringList files = clipboardFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(clipboardFiles(KLSystemClipboard::kCopiedFilesType), files);
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(QFileInfo(files[i]).fileName(), QStringLiteral("Shot %1.png").arg(i + 1));
        // An unreadable file becomes a null image and fails this comparison instead of stopping
        // the loop.
        EXPECT_EQ(pixels(platform::ImageIO::read(files[i]).valueOr(QImage())), pixels(librarytests::testPicture()));
    }
    EXPECT_FALSE(files.first().startsWith(QDir::tempPath())) << "in a private folder, not the shared one";
    const QVariantList records = KLPasteboard::pasteboard().propertyListForType(kKelvanoDocumentType);
    ASSERT_EQ(records.size(), 2);
    for (const QVariant &record : records)
        EXPECT_TRUE(QFileInfo::exists(record.toMap().value(kDocumentPathRecordKey).toString()));
    // The annotation type lists the same paths as the URI list, in the same order.
    EXPECT_EQ(KLPasteboard::pasteboard().propertyListForType(kKelvanoImageAnnotationType),
              QVariantList(files.cbegin(), files.cend()));

    // One capture: image programs get its picture as PNG.
    ASSERT_TRUE(run({ keys[1] }, false));
    const QStringList single = clipboardFiles();
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(pixels(platform::ImageIO::readData(OtherProgramClipboard::data(QStringLiteral("image/png"))).valueOr(QImage())),
              pixels(librarytests::testPicture()));
    EXPECT_FALSE(QFileInfo::exists(files.first())) << "the next copy replaced the earlier files";

    // A failed export leaves the clipboard as it was, its files readable.
    ASSERT_TRUE(run({ lostDocument() }, false));
    EXPECT_FALSE(alertText.isEmpty()) << "the failure is told";
    // Compared with the list from the one-capture copy before it, so neither an emptied clipboard
    // nor a half-replaced one would pass.
    EXPECT_EQ(clipboardFiles(), single);
    EXPECT_TRUE(platform::ImageIO::read(single.first()));
    EXPECT_EQ(KLPasteboard::pasteboard().propertyListForType(kKelvanoDocumentType).size(), 1);
}

TEST_F(KLDocumentClipboardTaskHandlerTest, ACutTakesTheDocumentsOutOnlyOnceTheyAreOnTheClipboard)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString lost = lostDocument();
    ASSERT_TRUE(run({ lost }, true));
    librarytests::settle();
    EXPECT_FALSE(alertText.isEmpty());
    // The failed cut comes first, while the text it leaves is cleared below, so the successful cut
    // can be checked for having raised no alert.
    EXPECT_FALSE(library.organizer().documentForKey(lost)->isDocumentInTrash()) << "a failed cut removes nothing";

    alertText.clear();
    ASSERT_TRUE(run({ keys[0] }, true));
    librarytests::settle();
    EXPECT_TRUE(alertText.isEmpty());
    EXPECT_EQ(clipboardFiles().size(), 1);
    EXPECT_TRUE(library.organizer().documentForKey(keys[0])->isDocumentInTrash());
    // The second capture was not part of the cut and shows that only the given keys go to the
    // trash.
    EXPECT_FALSE(library.organizer().documentForKey(keys[1])->isDocumentInTrash());
}

} // namespace
