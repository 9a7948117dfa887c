// The export command with its dialog, driven as a user drives it: which
// document it is for, the format and folder it remembers, the size fields,
// the document bundle, what it says when it cannot export.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"
#include "ShownLayout.h"

#include "app/export/KLDocumentExportAction.h"
#include "app/imageeditor/KLResizeDocumentImageController.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

namespace {

// Each test starts with one annotated capture that is selected, a registered layout, an alert
// recorder and an existing folder to export into. The layout service, the engine's selection and
// the alert presenter are shared by the whole process, so whatever a test changes there has to be
// undone in TearDown or the next test inherits it.
class ExportCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // targetDocuments is given only the sender, so the layout has to reach it through this
        // registration. The fixture keeps the same pointer, and a test switches layouts by
        // changing the object behind it.
        KLAppServices::appServices().registerServiceObject(mLayout, kMainLayoutService);
        mAlerts = testsupport::AlertRecorder::install();
        mDocument = annotatedCapture(mOrganizer, QStringLiteral("Shot"));
        KLEngine::sharedEngine().setSelectedDocuments({ mDocument->documentKey() });
        mFolder = testsupport::pathInHome(QStringLiteral("Chosen"));
        QDir().mkpath(mFolder);
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the shared engine lets go of
        // the documents while their organizer still exists.
        KLEngine::sharedEngine().setSelectedDocuments({});
        KLEngine::sharedEngine().setActiveDocument(nullptr);
        KLAppServices::appServices().unregisterService(kMainLayoutService);
        KLAlertPresenter::setSharedPresenter(nullptr);
    }

    // Starts the command; its dialog is up when this returns.
    std::shared_ptr<KLDocumentExportAction> start()
    {
        auto action = std::make_shared<KLDocumentExportAction>(&mWindow);
        action->setExportMode(KLDocumentExportAction::kExportMode);
        // Cleared before the handler is handed over: a test may start the command several times,
        // and a true left from the previous run would end the next wait at once.
        mEnded = false;
        action->handleExportWithSender(KLDocumentExportAction::kMenuSender, [this] { mEnded = true; });
        return action;
    }
    // Chooses the format and the name in the open dialog and saves.
    void save(KLDocumentExportAction &action, int format, const QString &name)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check the files and alerts themselves.
        ASSERT_NE(action.savePanel(), nullptr);
        action.fileFormatsForSavePanel()->setCurrentIndex(format);
        // The name passed next is relative, so the folder set here decides where the file goes.
        action.savePanel()->setDirectory(mFolder);
        action.savePanel()->selectFile(name);
        // accept is protected in QFileDialog, so it is invoked by name through the meta-object.
        // reject is public and the tests call it directly.
        QMetaObject::invokeMethod(action.savePanel(), "accept");
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return mEnded; }));
    }
    // Folders count because the document format writes a bundle, which is a directory, and hidden
    // entries count so that a leftover working file would show up too.
    QStringList filesInFolder() const { return QDir(mFolder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot); }

    // Declared first and therefore destroyed last, after the documents that were made with it.
    TestOrganizer mOrganizer;
    std::shared_ptr<ShownLayout> mLayout = std::make_shared<ShownLayout>();
    std::shared_ptr<testsupport::AlertRecorder> mAlerts;
    std::shared_ptr<KLImageDocument> mDocument;
    QWidget mWindow;
    QString mFolder;
    bool mEnded = false;
};

} // namespace

// In the library the selection decides, in its own order. In the editor the active document wins
// even when two others are selected, unless the library browser asks, which brings the selection
// back. Web capture yields nothing although a document is selected.
TEST_F(ExportCommand, TheDocumentsItIsForDependOnTheLayoutTheSelectionAndWhoAsks)
{
    const auto other = annotatedCapture(mOrganizer, QStringLiteral("Other"));
    using Documents = QList<KLDocumentExportAction::Document>;
    struct Case
    {
        const char *name;
        qint32 layout;
        QStringList selected;
        std::shared_ptr<KLDocument> active;
        qint32 sender;
        Documents expected;
    };
    const QStringList one { mDocument->documentKey() };
    const QStringList two { mDocument->documentKey(), other->documentKey() };
    const Case cases[] = {
        { "one selected in the library", KLMainLayout::kOrganizerLayout, one, nullptr, KLDocumentExportAction::kMenuSender, { mDocument } },
        { "two selected in the library", KLMainLayout::kOrganizerLayout, two, nullptr, KLDocumentExportAction::kMenuSender, { mDocument, other } },
        { "none selected in the library", KLMainLayout::kOrganizerLayout, {}, nullptr, KLDocumentExportAction::kMenuSender, {} },
        { "the editor, from the menu", KLMainLayout::kEditLayout, two, other, KLDocumentExportAction::kMenuSender, { other } },
        { "the editor, from the browser", KLMainLayout::kEditLayout, one, other, KLDocumentExportAction::kLibraryBrowserSender, { mDocument } },
        { "web capture", KLMainLayout::kWebCaptureLayout, one, nullptr, KLDocumentExportAction::kMenuSender, {} },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // Each row sets layout, selection and active document together, so no row depends on what
        // the row before it left in the shared engine.
        mLayout->layout = test.layout;
        KLEngine::sharedEngine().setSelectedDocuments(test.selected);
        KLEngine::sharedEngine().setActiveDocument(test.active);
        EXPECT_EQ(KLDocumentExportAction::targetDocuments(test.sender), test.expected);
        // The command must be enabled exactly when it has a target, so the rows with an empty list
        // also check that it is disabled.
        EXPECT_EQ(KLDocumentExportAction::shouldEnableForExportMode(KLDocumentExportAction::kExportMode, test.sender), !test.expected.isEmpty());
    }
}

// Several chosen captures go into the folder chosen, side by side, in the
// format chosen, each under its own name made unique there.
TEST_F(ExportCommand, SeveralCapturesAreWrittenSideBySideUnderUniqueNames)
{
    // This gives a clash of names within the run itself, while the file created below gives one
    // with something already on disk.
    const auto namesake = annotatedCapture(mOrganizer, QStringLiteral("Shot"));
    const auto other = annotatedCapture(mOrganizer, QStringLiteral("Other"));
    KLEngine::sharedEngine().setSelectedDocuments({ mDocument->documentKey(), namesake->documentKey(), other->documentKey() });
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. Format 1 writes .jpg, so the capture named Other finds its name taken and has
    // to become "Other 1.jpg".
    QFile(mFolder + QStringLiteral("/Other.jpg")).open(QIODevice::WriteOnly); // there before

    auto action = start();
    ASSERT_NE(action->savePanel(), nullptr);
    // With several documents the user picks a folder, as each file takes its name from its
    // document.
    EXPECT_EQ(action->savePanel()->fileMode(), QFileDialog::Directory);
    action->fileFormatsForSavePanel()->setCurrentIndex(1);
    action->savePanel()->setDirectory(mFolder);
    action->savePanel()->selectFile(mFolder);
    QMetaObject::invokeMethod(action->savePanel(), "accept");
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return mEnded; }));
    // Turning every alert into a failure with its text shows the reason for a failed export, not
    // just a missing file.
    for (const KLAlertRequest &alert : mAlerts->alerts)
        ADD_FAILURE() << qPrintable(alert.informativeText);
    QStringList files = filesInFolder();
    // A space sorts before a full stop, which is why "Other 1.jpg" comes ahead of "Other.jpg" in
    // the expected list.
    files.sort();
    EXPECT_EQ(files, (QStringList { QStringLiteral("Other 1.jpg"), QStringLiteral("Other.jpg"), QStringLiteral("Shot 1.jpg"), QStringLiteral("Shot.jpg") }));
    // "Other.jpg" is left out because it is the empty file made above and holds no picture to
    // decode.
    for (const QString &name : { QStringLiteral("Other 1.jpg"), QStringLiteral("Shot 1.jpg"), QStringLiteral("Shot.jpg") })
        EXPECT_EQ(decodedByImageMagick(mFolder + u'/' + name).size(), QSize(160, 100)) << name.toStdString();
    EXPECT_EQ(KLUserDefaults::integerForKey(KLDocumentExportAction::kDefaultFileFormat), 1);
}

// The format and the folder of the last export are those of the next; the
// folder also after a cancelled dialog. The file has the format's extension
// whatever the name field showed.
TEST_F(ExportCommand, TheFormatAndFolderChosenAreThoseOfTheNextExport)
{
    auto first = start();
    // The typed extension disagrees with format 5 on purpose. It is replaced, not added to, so the
    // result is "Picture.bmp" and not "Picture.png.bmp".
    save(*first, 5, QStringLiteral("Picture.png"));
    EXPECT_EQ(filesInFolder(), QStringList { QStringLiteral("Picture.bmp") });
    EXPECT_EQ(decodedByImageMagick(mFolder + QStringLiteral("/Picture.bmp")).size(), QSize(160, 100));
    EXPECT_TRUE(mAlerts->alerts.isEmpty());

    auto second = start();
    ASSERT_NE(second->savePanel(), nullptr);
    EXPECT_EQ(second->fileFormatsForSavePanel()->currentIndex(), 5);
    EXPECT_EQ(QDir(second->savePanel()->directory()).absolutePath(), QDir(mFolder).absolutePath());
    EXPECT_EQ(second->savePanel()->windowTitle(), QStringLiteral("Export"));
    // Both the format and the folder are changed before the dialog is cancelled, so the third
    // dialog can tell them apart: the format is still 5, not 1, but the folder is the new one.
    second->fileFormatsForSavePanel()->setCurrentIndex(1);
    const QString elsewhere = testsupport::pathInHome(QStringLiteral("Elsewhere"));
    QDir().mkpath(elsewhere);
    second->savePanel()->setDirectory(elsewhere);
    second->savePanel()->reject();
    // Cancelling must call the completion handler as well, and the wait lets that happen before
    // start clears the flag again.
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return mEnded; }));

    auto third = start();
    EXPECT_EQ(third->fileFormatsForSavePanel()->currentIndex(), 5) << "a cancelled dialog keeps the format";
    EXPECT_EQ(QDir(third->savePanel()->directory()).absolutePath(), QDir(elsewhere).absolutePath()) << "and stores the folder";
    third->savePanel()->reject();
}

// A new size exports a resized copy; the document keeps its size and the
// copy goes. The document format hides the size fields and copies the bundle.
TEST_F(ExportCommand, ANewSizeExportsAResizedCopyAndTheDocumentFormatTheBundle)
{
    auto resized = start();
    ASSERT_TRUE(resized->resizeImageController()->isDimensionViewDisplayed());
    QLineEdit *width = resized->resizeImageController()->constrainProportionsWidthTextField();
    width->setText(QStringLiteral("80"));
    // setText does not emit textEdited, which Qt reserves for edits by the user, so the signal is
    // sent by hand to make the controller treat the width as typed.
    Q_EMIT width->textEdited(width->text());
    ASSERT_TRUE(resized->resizeImageController()->didUserUpdateSize());
    save(*resized, 0, QStringLiteral("Half"));
    for (const KLAlertRequest &alert : mAlerts->alerts)
        ADD_FAILURE() << qPrintable(alert.informativeText);
    EXPECT_EQ(filesInFolder(), QStringList { QStringLiteral("Half.png") });
    // Only the width was entered. 80 is half of 160, so the constrained height has to follow from
    // 100 to 50.
    EXPECT_EQ(decodedByImageMagick(mFolder + QStringLiteral("/Half.png")).size(), QSize(80, 50));
    EXPECT_EQ(mDocument->getCanvasRect().size(), QSizeF(160, 100));
    // The single temporary document is the resized copy. Its record remains in the test organizer,
    // but its bundle must be gone from disk.
    ASSERT_EQ(mOrganizer.temporaryDocuments.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(mOrganizer.temporaryDocuments.first()->documentPath())) << "the copy is gone";

    auto bundle = start();
    // Chosen here ahead of save, which sets it again, so that the size fields can be checked while
    // the dialog is still open.
    bundle->fileFormatsForSavePanel()->setCurrentIndex(KLDocumentExportAction::kDocumentFormatIndex);
    EXPECT_FALSE(bundle->resizeImageController()->isDimensionViewDisplayed());
    save(*bundle, KLDocumentExportAction::kDocumentFormatIndex, QStringLiteral("Whole"));
    EXPECT_EQ(treeListing(mFolder + QStringLiteral("/Whole.pixmosa")), treeListing(mDocument->documentPath()));
}

// A folder nothing may be written in: the alert that says so, and nothing
// exported; a failed export says why.
TEST_F(ExportCommand, AFolderThatCannotBeWrittenAndAFailedExportAreShownToTheUser)
{
    const ReadOnlyFolder closed;
    // QDir takes an empty path for the working directory, so without this check the test could go
    // on to look at the wrong folder.
    ASSERT_FALSE(closed.path().isEmpty());
    auto action = start();
    action->savePanel()->setDirectory(closed.path());
    action->savePanel()->selectFile(QStringLiteral("Nowhere"));
    QMetaObject::invokeMethod(action->savePanel(), "accept");
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return mEnded; }));
    ASSERT_EQ(mAlerts->alerts.size(), 1);
    EXPECT_FALSE(mAlerts->alerts.first().messageText.isEmpty());
    EXPECT_TRUE(QDir(closed.path()).isEmpty());

    // Emptied so that the count of one below belongs to the second export alone.
    mAlerts->alerts.clear();
    // With the bundle deleted and the document unloaded there is nothing left to export from. The
    // destination is writable this time, so the alert can only come from the export itself.
    ASSERT_TRUE(QDir(mDocument->documentPath()).removeRecursively());
    mDocument->unloadDocument();
    auto failing = start();
    save(*failing, 0, QStringLiteral("Gone"));
    ASSERT_EQ(mAlerts->alerts.size(), 1);
    EXPECT_TRUE(mAlerts->alerts.first().informativeText.contains(QStringLiteral("could not be exported")));
    EXPECT_TRUE(filesInFolder().isEmpty());
}
