// The information panels over a real library: what they show, what an edit
// writes and to which documents.
#include "MainWindowTestSupport.h"

#include "LibraryTestSupport.h"

#include "app/mainwindow/KLImageInfoController.h"
#include "app/mainwindow/KLInfoFactory.h"
#include "app/mainwindow/KLVideoInfoController.h"
#include "app/ui/KLTokenFieldView.h"

#include "shared/accounts/KLPublishSites.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringListModel>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace mainwindowtests;

namespace {

// QLineEdit emits textEdited for the user's typing but not for setText, so the signal is sent by
// hand after the text is in place. With setText alone, whatever listens for textEdited would not
// take the new text for an edit.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setText(text);
    Q_EMIT field->textEdited(text);
}

// A library, the main window's parts and its controller, for the panels
// that show the library's documents.
class InfoPanelsOnALibrary : public testing::Test
{
protected:
    // The collection key goes along with the documents because a panel is loaded for a selection
    // within a collection. Movies are loaded by their tests directly, with the video collection's
    // key.
    void showInDefaultCollection(KLBaseInfoController &panel, const QList<std::shared_ptr<KLDocument>> &documents)
    {
        panel.loadInformationForDocuments(documents, library.organizer().collectionsManager().defaultCollectionKey());
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The controller's initializer uses the parts, so it must stay below them, and the
    // library outlives both.
    librarytests::TestLibrary library;
    FakeParts parts;
    std::shared_ptr<KLMainWindowController> controller = makeController(parts);
};

} // namespace

// An empty selection and several documents share type 1, while a single picture gives 0. With
// nothing selected the factory still returns a panel, the one for images, so a caller gets an
// object to show.
TEST(InfoPanels, TheFactoryPicksThePanelForTheSelection)
{
    librarytests::TestLibrary library;
    const auto image = library.addCapture();
    EXPECT_EQ(KLInfoFactory::docType({}), 1);
    EXPECT_EQ(KLInfoFactory::docType({ image }), 0);
    EXPECT_EQ(KLInfoFactory::docType({ image, library.addCapture() }), 1);
    testsupport::ManualClock clock;
    EXPECT_NE(dynamic_cast<KLImageInfoController *>(KLInfoFactory::infoControllerForDocuments({}, clock).get()), nullptr);
}

TEST_F(InfoPanelsOnALibrary, OneImageShowsItsRecord)
{
    const auto image = library.addCapture(QStringLiteral("Harbour"));
    KLImageInfoController panel(parts.clock);
    showInDefaultCollection(panel, { image });

    EXPECT_EQ(panel.nameField()->text(), QStringLiteral("Harbour"));
    EXPECT_TRUE(panel.nameField()->isEnabled());
    const QSizeF size = image->documentInfo().documentSize();
    // The size is written without decimals, so the expected text is built with the same rounding
    // from the document's own size.
    EXPECT_EQ(panel.sizeField()->text(), QString::asprintf("%.0f x %.0f px", size.width(), size.height()));
    EXPECT_FALSE(panel.fileSizeField()->text().isEmpty());
    // The panel was never shown, so isVisible would be false for any of its fields. isVisibleTo
    // asks instead whether the field would appear once the panel does, which makes this a real
    // check of the hidden link field.
    EXPECT_FALSE(panel.urlField()->isVisibleTo(panel.infoView()));
}

// The sites a capture was shared to show whole, each with its Copy button
// when its link is known: one row, and more than the table shows at once
// (which scroll up and down only).
TEST_F(InfoPanelsOnALibrary, TheSitesACaptureWasSharedToShowWhole)
{
    // Both lists begin with 13, so the first row is the Google Drive one in either round, and it
    // is the site whose link is set below. The second list has four sites, one more than the three
    // rows the table has to show at once.
    for (const QVariantList &codes : { QVariantList { 13 }, QVariantList { 13, 2, 3, 0 } }) {
        const auto image = library.addCapture(QStringLiteral("Shared"));
        image->documentInfo().setDocumentSharedBy(codes);
        image->documentInfo().setDocumentUploadURLs({ { QStringLiteral("drive.google.com"), QStringLiteral("https://drive.test/file/d/1/view") } });
        KLImageInfoController panel(parts.clock);
        panel.infoView()->resize(320, 600);
        // The table's viewport gets its final height and its scroll bars only once the view is
        // shown and its events are handled, so both come before the measuring below.
        panel.infoView()->show();
        showInDefaultCollection(panel, { image });
        QCoreApplication::processEvents();
        const QTableWidget *table = panel.sharedByTable();
        ASSERT_EQ(table->rowCount(), codes.size());
        EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Google Drive"));
        EXPECT_NE(qobject_cast<QPushButton *>(table->cellWidget(0, 1)), nullptr);
        // One site must have room for min(1, 3) = 1 row, four sites for min(4, 3) = 3 rows. The
        // fourth is reached by scrolling.
        const int shownRows = std::min<int>(codes.size(), 3);
        EXPECT_GE(table->viewport()->height(), shownRows * table->rowHeight(0)) << codes.size();
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << codes.size();
    }
}

TEST(InfoPanels, SizesOnDiskReadInUnitsOfAThousand)
{
    // A unit is left only when the number goes above 1000, so 1000 stays in bytes and 1'000'000 is
    // still 1000 KB. At most two decimals are kept and trailing zeros dropped: 1001 / 1000 = 1.001
    // reads 1 KB, and 2'345'678'901 bytes read 2.35 GB.
    const std::pair<qint64, QString> cases[] = {
        { 999, QStringLiteral("999 B") },
        { 1000, QStringLiteral("1000 B") },
        { 1001, QStringLiteral("1 KB") },
        { 1'500'000, QStringLiteral("1.5 MB") },
        { 1'000'000, QStringLiteral("1000 KB") },
        { 2'345'678'901, QStringLiteral("2.35 GB") },
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(KLBaseInfoController::readableStringForFileSizeInBytes(bytes), text) << bytes;
}

// The size on disk is the whole bundle's (the picture, its backup, the
// annotations' file, the thumbnail) and follows every save of the shown
// document, also one that only changed annotations, saved as the editor
// saves.
TEST_F(InfoPanelsOnALibrary, TheSizeOnDiskIsTheWholeDocumentsAndFollowsItsSaves)
{
    const auto image = library.addCapture(QStringLiteral("Harbour"));
    // Open, as in the editor.
    KLDocumentSerializeService::sharedService()->updateLoadState(KLDocumentSerializeService::kDocumentLoaded, image);
    KLImageInfoController panel(parts.clock);
    showInDefaultCollection(panel, { image });
    // Walks the document's folder anew at each call, hidden files and subfolders included, and
    // formats the sum with the panel's own function. The comparison is therefore between texts in
    // the same rounding, before and after the save.
    const auto bundleSize = [&image] {
        qint64 bytes = 0;
        QDirIterator files(image->documentPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            bytes += files.nextFileInfo().size();
        return KLBaseInfoController::readableStringForFileSizeInBytes(bytes);
    };
    EXPECT_EQ(panel.fileSizeField()->text(), bundleSize());

    // The texts are rounded, so the annotations added below have to change the bundle by enough to
    // alter what is displayed, not just by a byte.
    const QString before = panel.fileSizeField()->text();
    for (int i = 0; i < 8; ++i)
        image->addAnnotation(KLShapeObject::withRect(QRectF(4 * i, 2 * i, 10, 10)));
    image->documentDidBecomeDirty();
    // The observer is registered before the save starts, so its notification cannot be missed. The
    // flag is captured by reference and must outlive the observer, which it does by being declared
    // first.
    bool saved = false;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kDocumentSaveNotification, image.get(), [&saved](const platform::Notification &) { saved = true; });
    KLDocumentSerializeService::sharedService()->saveDocument(image);
    // The save is awaited by running the event loop, as its notification may come after
    // saveDocument has returned. The field is read only after that.
    ASSERT_TRUE(testsupport::processEventsUntil([&saved] { return saved; }));
    librarytests::settle();
    EXPECT_NE(panel.fileSizeField()->text(), before);
    EXPECT_EQ(panel.fileSizeField()->text(), bundleSize());
}

// An edit belongs to the documents it was typed for: showing another document
// writes it to the first and never over the second.
TEST_F(InfoPanelsOnALibrary, AnEditIsWrittenToTheDocumentItWasTypedForOnly)
{
    const auto first = library.addCapture(QStringLiteral("First"));
    const auto second = library.addCapture(QStringLiteral("Second"));
    // The second document gets a title of its own, so that text typed for the first would be
    // noticed if it landed here.
    second->documentInfo().setDocumentTitle(QStringLiteral("Kept"));
    const QString all = library.organizer().collectionsManager().defaultCollectionKey();
    KLImageInfoController panel(parts.clock);

    panel.loadInformationForDocuments({ first }, all);
    typeInto(panel.titleField(), QStringLiteral("Typed"));
    // No saveInfo is called before this: loading other documents is itself what writes the pending
    // edit, and it must do so before the field takes the new title.
    panel.loadInformationForDocuments({ second }, all);
    EXPECT_EQ(first->documentInfo().documentTitle(), QStringLiteral("Typed"));
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("Kept"));

    // Nothing typed for the second: saving leaves it alone.
    panel.saveInfo();
    EXPECT_EQ(second->documentInfo().documentTitle(), QStringLiteral("Kept"));
    // The title is also read back from the database, since the document object alone could hold it
    // without its row having been updated.
    EXPECT_EQ(library.rows(QStringLiteral("SELECT DocumentTitle FROM Documents WHERE DocumentKey = '%1'")
                               .arg(first->documentKey())),
              QList<QStringList> { { QStringLiteral("Typed") } });
}

// A write the library refuses for some documents of a selection tells the
// user which were left as they were, and still writes the others.
TEST_F(InfoPanelsOnALibrary, APartlyFailedEditOfSeveralDocumentsIsReported)
{
    auto alerts = testsupport::AlertRecorder::install();
    const auto writable = library.addCapture(QStringLiteral("Writable"));
    const auto refused = library.addCapture(QStringLiteral("Refused"));
    // The trigger aborts an update of one row, picked by its key, and lets other rows through. It
    // is created after both captures are added because it needs the refused document's key.
    ASSERT_TRUE(library.executeSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Documents WHEN OLD.DocumentKey = '%1' "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                       .arg(refused->documentKey())));
    KLImageInfoController panel(parts.clock);
    showInDefaultCollection(panel, { writable, refused });

    typeInto(panel.tagsField(), QStringLiteral("sea, boats"));
    panel.saveInfo();

    // The typed text is split at the comma and the space after it is dropped, giving two tags.
    EXPECT_EQ(writable->documentInfo().documentTags().value_or(QStringList()), (QStringList { QStringLiteral("sea"), QStringLiteral("boats") }));
    EXPECT_FALSE(refused->documentInfo().documentTags().value_or(QStringList()).contains(QStringLiteral("sea")));
    // One alert covers the whole selection, and it names the refused document but not the one that
    // was written.
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts.first().informativeText.contains(QStringLiteral("Refused")));
    EXPECT_FALSE(alerts->alerts.first().informativeText.contains(QStringLiteral("Writable")));
    KLAlertPresenter::setSharedPresenter(nullptr);
}

// Three names are refused for different reasons: one has a colon, one is empty, one belongs to
// another document. After each, the field must return to the stored name, or it would show a name
// the document does not have.
TEST_F(InfoPanelsOnALibrary, RenameRefusalsAreShownAndTheStoredNameComesBack)
{
    auto alerts = testsupport::AlertRecorder::install();
    const auto document = library.addCapture(QStringLiteral("Pier"));
    library.addCapture(QStringLiteral("Taken"));
    KLImageInfoController panel(parts.clock);
    showInDefaultCollection(panel, { document });

    for (const QString &name : { QStringLiteral("a:b"), QString(), QStringLiteral("Taken") }) {
        typeInto(panel.nameField(), name);
        panel.editTitleOfDocumentTo(name, document);
        EXPECT_EQ(panel.nameField()->text(), QStringLiteral("Pier")) << name.toStdString();
    }
    EXPECT_EQ(alerts->alerts.size(), 3);
    EXPECT_TRUE(alerts->alerts.last().informativeText.contains(QStringLiteral("Taken")));
    // Giving a document the name it already has is no clash with itself, so the count of alerts
    // stays at three.
    panel.editTitleOfDocumentTo(QStringLiteral("Pier"), document);
    EXPECT_EQ(alerts->alerts.size(), 3);
    KLAlertPresenter::setSharedPresenter(nullptr);
}

// A recording of 2.5 seconds at 10 frames per second: its duration, and the
// frame rate and codec read from the movie file.
TEST_F(InfoPanelsOnALibrary, AMovieShowsItsDurationFrameRateAndCodec)
{
    // 25 frames at 10 per second last 2.5 seconds, which the duration field shows rounded up to
    // whole seconds, as 00:03.
    const std::shared_ptr<KLDocument> movie = recordedMovie(library.packagePath(), 25);
    ASSERT_TRUE(movie);
    const auto panel = KLInfoFactory::infoControllerForDocuments({ movie }, parts.clock);
    // The factory returns the base type. The cast pointer only borrows the panel, which stays
    // owned by the variable above.
    auto *video = dynamic_cast<KLVideoInfoController *>(panel.get());
    ASSERT_NE(video, nullptr);

    video->loadInformationForDocuments({ movie }, library.organizer().collectionsManager().defaultVideoCollectionKey());

    EXPECT_EQ(video->durationField()->text(), QStringLiteral("00:03"));
    EXPECT_EQ(video->sizeField()->text(), QStringLiteral("64 x 48 px"));
    // Frame rate and codec are read from the file after loading has returned, unlike the duration
    // and size checked above, so the events are processed until the rate appears.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !video->frameRateField()->text().isEmpty(); }));
    EXPECT_EQ(video->frameRateField()->text(), QStringLiteral("10"));
    EXPECT_TRUE(video->codecField()->text().startsWith(QStringLiteral("H.264")));
    librarytests::settle();
}

// Matching is by prefix and folds case and accents on both sides: EL finds Élan as well as elk,
// while éla finds Élan alone because elk differs in its third letter. Results keep the order of
// the given tags, and empty text offers nothing instead of the whole list.
TEST(InfoPanels, TagCompletionsBeginWithTheTypedTextWhateverItsCaseAndAccents)
{
    const QStringList tags { QStringLiteral("Harbour"), QStringLiteral("hafen"), QStringLiteral("Élan"),
                             QStringLiteral("elk"), QStringLiteral("Sea") };
    const std::pair<QString, QStringList> cases[] = {
        { QStringLiteral("ha"), { QStringLiteral("Harbour"), QStringLiteral("hafen") } },
        { QStringLiteral("EL"), { QStringLiteral("Élan"), QStringLiteral("elk") } },
        { QStringLiteral("éla"), { QStringLiteral("Élan") } },
        { QStringLiteral("x"), {} },
        { QString(), {} },
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(KLBaseInfoController::tagCompletions(tags, typed), expected) << typed.toStdString();
}

// The tag being typed after others is completed from the library's tags and
// the chosen one takes its place.
// Cases of the tags field's height; the field's own height for its tokens is
// given as what they need, cut to the height offered.
TEST(InfoPanels, TheTagsFieldHeightFollowsTheEstimatedLines)
{
    struct Case
    {
        int tokens;
        // Measured against the width of 200 passed below: 450 needs 3 lines and 1500 would need 8,
        // which are cut to 5.
        qreal lineWidth;
        // Passed by reference and changed by the call: the first edit of a token clears it, while
        // a field without tokens leaves it set.
        bool firstLineEditing;
        int needed;
        int height;
        bool firstLineEditingAfter;
    };
    // Apart from the empty field's 19, the heights are 14 a line plus 1. Estimated lines are
    // offered at 19 each, and what the field needs of that can raise the count: for a width of
    // 700, 4 lines offer 76, all of it is needed, 76 / 14 rounds up to 6, and 6 * 14 + 1 = 85. A
    // need of 12 fits one line, so the estimate decides.
    const Case cases[] = {
        { 0, 0, true, 0, 19, true },       // no tokens
        { 2, 150, false, 12, 15, false },  // one line
        { 3, 450, false, 12, 43, false },  // three estimated lines
        { 8, 1500, false, 12, 71, false }, // no more than five shown
        { 2, 150, false, 40, 29, false },  // the field needs more than the line: cut to 19, two lines of 14
        { 3, 700, false, 100, 85, false }, // four lines offered 76, six lines of 14
        { 1, 450, true, 12, 15, false },   // one token's first edit stays on one line
        { 1, 450, false, 12, 43, false },  // later it takes its lines
    };
    for (const Case &c : cases) {
        // A copy, because the function writes to the flag and the case is const.
        bool firstLineEditing = c.firstLineEditing;
        const int height = KLBaseInfoController::tagsFieldHeight(c.tokens, c.lineWidth, 200, firstLineEditing,
                                                                 [&](int offered) { return std::min(c.needed, offered); });
        EXPECT_EQ(height, c.height) << c.tokens << " tokens, " << c.lineWidth;
        EXPECT_EQ(firstLineEditing, c.firstLineEditingAfter) << c.tokens << " tokens, " << c.lineWidth;
    }
}

TEST_F(InfoPanelsOnALibrary, TheTagsFieldGrowsWithItsTagsUpToFiveLines)
{
    const auto image = library.addCapture();
    ASSERT_EQ(image->documentInfo().updateTags({ QStringLiteral("sea") }, image->documentKey()),
              KLDatabaseInterface::kResultDone);
    KLImageInfoController panel(parts.clock);
    KLTokenFieldView *field = panel.tagsField();
    // The width is set before the tags are loaded, since the number of lines is worked out from
    // it.
    field->resize(160, field->height());
    showInDefaultCollection(panel, { image });
    const int oneTag = field->height();
    // A height of whole lines leaves 1 when divided by 14, as 15 and 29 do, whereas the empty
    // field's 19 would leave 5.
    EXPECT_EQ(oneTag % 14, 1);

    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("harbour%1").arg(i);
    typeInto(field, many.join(QStringLiteral(", ")));
    EXPECT_GT(field->height(), oneTag);
    // The bound is 5 * 19 = 95 offered, 95 / 14 rounded up to 7 lines, and 7 * 14 + 1 = 99.
    EXPECT_LE(field->height(), 99); // five lines of 19 offered: at most seven of 14

    // Emptying the field brings back the height for no tokens, not that of a single line of tags,
    // which would be 15.
    typeInto(field, QString());
    EXPECT_EQ(field->height(), 19);
}

TEST_F(InfoPanelsOnALibrary, TheTagsFieldOffersTheLibrarysTags)
{
    // The tag offered later has to come from another document of the library, as the one shown has
    // none.
    const auto tagged = library.addCapture(QStringLiteral("Tagged"));
    static_cast<void>(tagged->documentInfo().updateTags({ QStringLiteral("Harbour") }, tagged->documentKey()));
    const auto document = library.addCapture(QStringLiteral("Other"));
    KLImageInfoController panel(parts.clock);
    showInDefaultCollection(panel, { document });

    // Only the text after the last comma is looked up, so hA finds Harbour despite its case, and
    // sea is left out of the search.
    typeInto(panel.tagsField(), QStringLiteral("sea, hA"));
    auto *offered = static_cast<QStringListModel *>(panel.tagCompleter()->model());
    // Offered once the typing has paused, not at each keystroke.
    parts.animations.advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(offered->stringList().isEmpty());
    // The test's own clock is advanced until the offer arrives, so the pause is passed without
    // real waiting and its exact length is not fixed here.
    ASSERT_TRUE(parts.animations.advanceUntil([&] { return !offered->stringList().isEmpty(); }));
    EXPECT_EQ(offered->stringList(), QStringList { QStringLiteral("Harbour") });
    // Stands for picking the entry in the list. It replaces the unfinished hA and keeps sea in
    // front, and the save below shows that the choice counts as an edit.
    Q_EMIT panel.tagCompleter()->activated(QStringLiteral("Harbour"));
    EXPECT_EQ(panel.tagsField()->text(), QStringLiteral("sea, Harbour"));
    panel.saveInfo();
    EXPECT_EQ(document->documentInfo().documentTags().value_or(QStringList()),
              (QStringList { QStringLiteral("sea"), QStringLiteral("Harbour") }));
    // A completer's popup is a window of its own, so it is put away before the panel is destroyed.
    panel.tagCompleter()->popup()->hide();
}

// What the library tells about the shown document reaches the panel: a save
// changes the size on disk, publishing first writes what was typed, and a
// movie's tags go into its file as well.
TEST_F(InfoPanelsOnALibrary, DocumentEventsReachThePanel)
{
    const auto image = library.addCapture(QStringLiteral("Harbour"));
    KLImageInfoController panel(parts.clock);
    showInDefaultCollection(panel, { image });

    const QString before = panel.fileSizeField()->text();
    // The file goes inside the document's folder, so it counts towards the size on disk. Its five
    // million bytes are enough to change the rounded text, and it is closed first so that they are
    // written out before the size is read again.
    QFile grown(KLDocument::originalFolderPath(image->documentPath()) + QStringLiteral("/grown.bin"));
    ASSERT_TRUE(grown.open(QIODevice::WriteOnly));
    grown.write(QByteArray(5'000'000, 'x'));
    grown.close();
    // Posted by hand with the document as its sender: no save runs, so the new size comes from the
    // panel's reaction to the notification.
    platform::NotificationCenter::defaultCenter().post(kDocumentSaveNotification, image.get());
    EXPECT_NE(panel.fileSizeField()->text(), before);

    typeInto(panel.titleField(), QStringLiteral("For the web"));
    // No saveInfo is called here either. The typed title has to be in the document as soon as the
    // post returns, so that publishing finds it.
    platform::NotificationCenter::defaultCenter().post(kDocWillPublishNotification, image.get());
    EXPECT_EQ(image->documentInfo().documentTitle(), QStringLiteral("For the web"));

    const std::shared_ptr<KLDocument> movie = recordedMovie(library.packagePath(), 5);
    ASSERT_TRUE(movie);
    KLVideoInfoController video(parts.clock);
    video.loadInformationForDocuments({ movie }, library.organizer().collectionsManager().defaultVideoCollectionKey());
    typeInto(video.tagsField(), QStringLiteral("sea, boats"));
    video.saveInfo();
    librarytests::settle();
    const QString file = std::dynamic_pointer_cast<KLMovieDocument>(movie)->videoPath();
    // A null result means the attribute was stored. The probe tells a file system without user
    // attributes from tags that were not written, and the checks above have already run when the
    // test is skipped here.
    if (!platform::FileUtilities::setExtendedAttribute(file, QStringLiteral("user.pixmosa-probe"), "1").isNull())
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    // The file holds the tags joined by a comma with no space, although they were typed with one.
    EXPECT_EQ(platform::FileUtilities::extendedAttribute(file, QStringLiteral("user.xdg.tags")), QByteArray("sea,boats"));
}

// Loading by index shows those documents and writes what was pending.
TEST_F(InfoPanelsOnALibrary, LoadInfoTakesTheDocumentsAtTheIndices)
{
    const auto first = library.addCapture(QStringLiteral("First"));
    library.addCapture(QStringLiteral("Second"));
    const QString all = library.organizer().collectionsManager().defaultCollectionKey();
    KLImageInfoController panel(parts.clock);
    panel.loadInformationForDocuments({ first }, all);
    typeInto(panel.titleField(), QStringLiteral("Pending"));

    // The typed title belongs to the first capture whichever document index 0 stands for, because
    // pending text is written before the new selection is taken over.
    panel.loadInfo({ { kCollectionKey, all }, { kSelectionIndexSet, QVariantList { 0 } } });

    EXPECT_EQ(first->documentInfo().documentTitle(), QStringLiteral("Pending"));
    EXPECT_FALSE(panel.areMultipleItemsSelected());
    panel.loadInfo({ { kCollectionKey, all }, { kSelectionIndexSet, QVariantList { 0, 1 } } });
    EXPECT_TRUE(panel.areMultipleItemsSelected());
    // An empty list of indices must also end the state for several documents that the previous
    // call set.
    panel.loadInfo({ { kCollectionKey, all }, { kSelectionIndexSet, QVariantList {} } });
    EXPECT_FALSE(panel.areMultipleItemsSelected());
}

TEST_F(InfoPanelsOnALibrary, TheKeysThatMoveTheFocusLeaveTheNotesAndWriteNothingIntoThem)
{
    const auto capture = library.addCapture(QStringLiteral("Noted"));
    KLImageInfoController panel(parts.clock);
    showInDefaultCollection(panel, { capture });
    QWidget *view = panel.infoView();
    // Keyboard focus is given only within an active window, so the view is shown, activated and
    // waited for before any key is sent.
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QPlainTextEdit *notes = panel.notesView();
    // Qt reports Shift+Tab as Key_Backtab, so the backward keys are listed under that name. A
    // plain text editor takes Tab as text by default, which is why the notes' content is checked
    // as well as the focus.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } focusKeys[] = { { Qt::Key_Tab, Qt::NoModifier },
                      { Qt::Key_Tab, Qt::ControlModifier },
                      { Qt::Key_Backtab, Qt::ShiftModifier },
                      { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier } };
    for (const auto &[key, modifiers] : focusKeys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        notes->setFocus();
        ASSERT_TRUE(notes->hasFocus());
        // Text is typed before the key, so that a tab character written into the notes would show
        // up beside it.
        QTest::keyClicks(notes, QStringLiteral("ab"));
        QTest::keyClick(notes, key, modifiers);
        EXPECT_FALSE(notes->hasFocus()) << "the focus moved on";
        EXPECT_EQ(notes->toPlainText(), QStringLiteral("ab"));
        notes->clear();
    }
    // Return still breaks a line.
    notes->setFocus();
    // Line breaks must still reach the text: Return is not one of the keys that leave the notes.
    QTest::keyClicks(notes, QStringLiteral("a"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("b"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("a\nb"));
}
