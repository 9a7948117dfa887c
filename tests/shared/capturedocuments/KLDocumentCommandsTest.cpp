// The document commands: renaming (all or nothing), deleting from a
// collection, activating, duplicating and adding dropped images.
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentDeleteAction.h"
#include "shared/capturedocuments/KLDocumentDuplicateTask.h"
#include "shared/capturedocuments/KLDocumentImageAddTask.h"
#include "shared/capturedocuments/KLDocumentRenameRequest.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLDuplicateDocumentRequest.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageIO.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// Turns the answer given to the callback into a return value. The callback writes to local
// variables, so it has to run before renameDocument() returns; the check on "called" also tells a
// refusal from an answer that never came.
bool rename(const std::shared_ptr<KLDocument> &document, const QString &name)
{
    bool result = false;
    bool called = false;
    KLDocumentRenameRequest().renameDocument(document, name, [&](bool success) {
        result = success;
        called = true;
    });
    EXPECT_TRUE(called);
    return result;
}

TEST(KLDocumentRenameTest, ABundleTakesTheNewNameWithEverythingInside)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 90, 60 }), QStringLiteral("A"));
    EXPECT_TRUE(rename(document, QStringLiteral("B")));
    const QString bundle = organizer.imagesPath() + QStringLiteral("/B.pixmosa");
    EXPECT_EQ(document->documentPath(), bundle);
    EXPECT_EQ(document->documentName(), QStringLiteral("B"));
    EXPECT_FALSE(QFileInfo::exists(organizer.imagesPath() + QStringLiteral("/A.pixmosa")));
    // Just the folder part of the picture's path changes. The file stays "A.png", so a bundle's
    // name and its picture's name may differ after a rename.
    EXPECT_EQ(document->getbaseImage()->imagePath(), bundle + QStringLiteral("/Original/A.png"));
    // No save has run since the rename, so the rename itself has to write the new name to the
    // summary.
    EXPECT_EQ(propertyList(bundle + QStringLiteral("/Summary.plist")).value(kDocName), QStringLiteral("B"));

    // The picture keeps its file name: a save and a load still find it.
    document->getbaseImage()->setImage(QImage());
    document->addAnnotation(shapeAt(QRectF(1, 1, 5, 5)));
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    // The size of the original picture shows two things: the null image set above was not written
    // over the file, and the saved XML still names the picture correctly inside the renamed
    // bundle.
    EXPECT_EQ(openBundle(bundle)->getbaseImage()->image().size(), QSize(90, 60));
}

TEST(KLDocumentRenameTest, ANameThatCannotBeTakenChangesNothing)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 30, 30 }), QStringLiteral("A"));
    savedCapture(organizer, testPicture({ 30, 30 }), QStringLiteral("Taken"));
    const QString bundle = document->documentPath();
    // The document's own name and a taken one are refused because the bundle already exists; the
    // others because they contain a path, are empty or hold a null character. The current name is
    // thus reported as a failure, not as a rename with nothing to do.
    const QStringList names { QStringLiteral("A"), QStringLiteral("Taken"), QStringLiteral("../A2"), QStringLiteral("x/y"),
                              QStringLiteral(".."), QString(), QStringLiteral("nul") + QChar(0) };
    for (const QString &name : names) {
        EXPECT_FALSE(rename(document, name)) << qPrintable(name);
        EXPECT_EQ(document->documentPath(), bundle);
        EXPECT_EQ(document->documentName(), QStringLiteral("A"));
        EXPECT_TRUE(QFileInfo(bundle).isDir());
    }
    // The whole folder is listed, so a half-made or misplaced bundle would show up whatever its
    // name, and "Taken" must still be there.
    EXPECT_EQ(QDir(organizer.imagesPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList { "A.pixmosa", "Taken.pixmosa" }));
    EXPECT_FALSE(QFileInfo::exists(organizer.packagePath() + QStringLiteral("/A2.pixmosa")));
}

TEST(KLDocumentRenameTest, ARenameThatFailsHalfWayIsUndone)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 30, 30 }), QStringLiteral("A"));
    const QString bundle = document->documentPath();
    const QByteArray summary = fileContent(bundle + QStringLiteral("/Summary.plist"));
    // The summary cannot take the new name: a folder stands in its place.
    QFile::remove(bundle + QStringLiteral("/Summary.plist"));
    QDir().mkpath(bundle + QStringLiteral("/Summary.plist/blocked"));
    EXPECT_FALSE(rename(document, QStringLiteral("B")));
    // Path, name and picture path have to go back together. If the picture kept a path under
    // "B.pixmosa", it would point into a folder that no longer exists and the next load of the
    // image would fail.
    EXPECT_EQ(document->documentPath(), bundle);
    EXPECT_EQ(document->documentName(), QStringLiteral("A"));
    EXPECT_EQ(document->getbaseImage()->imagePath(), bundle + QStringLiteral("/Original/A.png"));
    EXPECT_TRUE(QFileInfo(bundle).isDir());
    EXPECT_FALSE(QFileInfo::exists(organizer.imagesPath() + QStringLiteral("/B.pixmosa")));
}

// One collection and the expected effect of deleting from it. A parentType of 0 means that no
// parent is registered; otherwise the collection is a child of one with that type.
struct DeleteCase
{
    qint64 collectionType;
    qint64 parentType;
    bool option;
    const char *outcome; // "deleted", "trashed" or "nothing"
};

class KLDocumentDeleteTest : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(KLDocumentDeleteTest, DeletesOnlyWhereTheCollectionAllows)
{
    TestOrganizer organizer;
    const DeleteCase &c = GetParam();
    organizer.collectionTypes.insert(QStringLiteral("Shown"), c.collectionType);
    if (c.parentType != 0) {
        organizer.parentCollections.insert(QStringLiteral("Shown"), QStringLiteral("Parent"));
        organizer.collectionTypes.insert(QStringLiteral("Parent"), c.parentType);
    }
    KLDocumentDeleteAction().executeActionWithInfo(
        { { kDocumentDeleteSourceCollectionKey, QStringLiteral("Shown") },
          { kDocumentDeleteSourceListKey, QStringList { "Document1", "Document2" } } },
        c.option);
    // The deleted keys are looked at first, so "trashed" is reported when nothing was deleted
    // outright, and "nothing" when both lists are empty.
    const QString outcome = !organizer.deletedKeys.isEmpty() ? QStringLiteral("deleted")
        : !organizer.trashedKeys.isEmpty()                   ? QStringLiteral("trashed")
                                                             : QStringLiteral("nothing");
    EXPECT_EQ(outcome, QString::fromLatin1(c.outcome));

    // shouldDeleteEnabled() takes no arguments and works on the engine's active collection and
    // selection, so both must be set before it is asked.
    KLEngine::sharedEngine().setActiveCollectionKey(QStringLiteral("Shown"));
    KLEngine::sharedEngine().setSelectedDocuments({ QStringLiteral("Document1") });
    // The option plays no part in whether the command is enabled. For a smart collection it is
    // disabled, although the action itself, when run with the option, moves the documents to the
    // trash.
    const bool inTrashOrSmart = c.collectionType == kTrashCollectionType || c.parentType == kTrashCollectionType
        || c.collectionType == kSmartCollectionType || c.parentType == kSmartCollectionType;
    EXPECT_EQ(KLDocumentDeleteAction::shouldDeleteEnabled(), !inTrashOrSmart);
}

// Without the option a user collection deletes; with it, documents go to the trash. Inside the
// trash nothing happens either way. A child takes on the restriction of its parent, so a child of
// the trash or of a smart collection gives "nothing" too.
INSTANTIATE_TEST_SUITE_P(Collections, KLDocumentDeleteTest,
                         ::testing::Values(DeleteCase { kUserCollectionType, 0, false, "deleted" },
                                           DeleteCase { kUserCollectionType, 0, true, "trashed" }, DeleteCase { kTrashCollectionType, 0, true, "nothing" },
                                           DeleteCase { kChildCollectionType, kTrashCollectionType, false, "nothing" },
                                           DeleteCase { kSmartCollectionType, 0, false, "nothing" }, DeleteCase { kSmartCollectionType, 0, true, "trashed" },
                                           DeleteCase { kChildCollectionType, kSmartCollectionType, false, "nothing" }));

TEST(KLDocumentActiveActionTest, ActivatingSavesAndGivesBackThePreviousAndLoadsTheNext)
{
    TestOrganizer organizer;
    const auto service = KLDocumentSerializeService::sharedService();
    const auto first = savedCapture(organizer, testPicture({ 30, 30 }), QStringLiteral("First"));
    const auto second = savedCapture(organizer, testPicture({ 30, 30 }), QStringLiteral("Second"));
    QStringList events;
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const platform::ObserverToken will = center.addObserver(kActiveDocumentWillChangeNotification,
                                                            [&](const platform::Notification &) { events.append(QStringLiteral("will change")); });
    const platform::ObserverToken did = center.addObserver(kActiveDocumentChangedNotification,
                                                           [&](const platform::Notification &) { events.append(QStringLiteral("changed")); });

    KLDocumentActiveAction::setActiveDocument(first);
    EXPECT_EQ(service->loadRequestCountForDocument(first), 1);
    KLDocumentActiveAction::executeActivateDocument(first); // already active: nothing
    first->addAnnotation(shapeAt(QRectF(2, 2, 4, 4)));
    settle();
    KLDocumentActiveAction::setActiveDocument(second);
    EXPECT_TRUE(first->hasContentInMemory()); // until its save has been written
    ASSERT_TRUE(waitForSave(*first));
    // Once the pending save is on disk the previous document is given back. Doing so earlier would
    // lose the shape, which exists just in memory until then.
    EXPECT_EQ(service->documentLoadState(first), KLDocumentSerializeService::kDocumentNotLoaded);
    EXPECT_EQ(openBundle(first->documentPath())->annotationContainer()->count(), 3);

    KLDocumentActiveAction::setActiveDocument(nullptr);
    // The first activation gives a pair, repeating it gives nothing and the second document gives
    // another pair. Clearing the active document announces the change but sends no "changed" after
    // it.
    EXPECT_EQ(events, (QStringList { "will change", "changed", "will change", "changed", "will change" }));
    EXPECT_FALSE(KLEngine::sharedEngine().activeDocument());
}

// A progress sheet that records what it is told.
class RecordedSheet : public KLBuildProgressSheet
{
public:
    // The log belongs to the test and has to outlive the sheet, which is handed over to the task
    // through a factory.
    explicit RecordedSheet(QStringList *log) : mLog(log) {}
    // This call and setMinValue() are not logged, so they are missing from the sequences the tests
    // compare.
    void setCancellable(bool) override {}
    void setProgressType(int type) override { mLog->append(QStringLiteral("type %1").arg(type)); }
    void beginProgressSheet() override { mLog->append(QStringLiteral("begin")); }
    void setMinValue(double value) override { mMin = value; }
    void setMaxValue(double value) override { mLog->append(QStringLiteral("max %1").arg(value)); }
    double minValue() const override { return mMin; }
    void setCurrentValue(double value) override { mLog->append(QStringLiteral("at %1").arg(value)); }
    void endProgressSheet() override { mLog->append(QStringLiteral("end")); }
    // Never cancelled, so a task with this sheet runs through its whole list.
    bool userCancelled() const override { return false; }

private:
    QStringList *mLog;
    double mMin = 0;
};

TEST(KLDocumentDuplicateTaskTest, DuplicatesWhatHasABundleAndShowsTheFirstErrorOnce)
{
    TestOrganizer organizer;
    const auto alerts = testsupport::AlertRecorder::install();
    const auto one = savedCapture(organizer, testPicture({ 40, 30 }), QStringLiteral("One"));
    const auto gone = savedCapture(organizer, testPicture({ 40, 30 }), QStringLiteral("Gone"));
    const auto three = savedCapture(organizer, testPicture({ 40, 30 }), QStringLiteral("Three"));
    // The library still lists the document, but its bundle is gone: the copy in the middle fails
    // while those before and after it can succeed.
    QDir(gone->documentPath()).removeRecursively();
    organizer.collectionTypes.insert(QStringLiteral("Mine"), kUserCollectionType);
    KLEngine::sharedEngine().setActiveCollectionKey(QStringLiteral("Mine"));

    QStringList progress;
    QStringList keys;
    platform::Error error;
    bool completed = false;
    // Collects a flag for every creation notification, so the length of the list counts them: two
    // copies are made, but a single notification is expected.
    QList<bool> internal;
    const platform::ObserverToken creations = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentCreationNotification, [&](const platform::Notification &notification) {
            internal.append(notification.userInfo.value(kKLDocumentCreationInternalSourceKey).toBool());
        });
    auto task = std::make_shared<KLDocumentDuplicateTask>(
        QStringList { one->documentKey(), gone->documentKey(), three->documentKey() },
        [&progress] { return std::make_unique<RecordedSheet>(&progress); },
        [&](const QStringList &made, const platform::Error &first) {
            keys = made;
            error = first;
            completed = true;
        });
    task->executeTask();
    // Waits for the completion and the alert, because the test does not assume which of them comes
    // first.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return completed && !alerts->alerts.isEmpty(); }));

    // The three captures took the keys 1 to 3, so the copies get 4 and 5. The failed one uses up
    // no key.
    EXPECT_EQ(keys, (QStringList { "Document4", "Document5" }));
    EXPECT_EQ(error.domain(), kDocumentLibraryErrorDomain);
    EXPECT_EQ(error.code(), 101);
    EXPECT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().informativeText, QStringLiteral("Document Duplicate Error Message"));
    EXPECT_EQ(internal, QList<bool> { true });
    // A failed document counts as a step too: the sheet goes from 0 to 3 although two copies are
    // made, so the bar reaches its end.
    EXPECT_EQ(progress, (QStringList { "type 2", "max 3", "at 0", "begin", "at 1", "at 2", "at 3", "end" }));
    EXPECT_EQ(organizer.collectionAdditions.size(), 2);
    const auto copy = organizer.documentForKey(QStringLiteral("Document4"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->documentName(), QStringLiteral("One copy"));
    const auto read = openBundle(copy->documentPath());
    EXPECT_EQ(read->getbaseImage()->image().size(), QSize(40, 30));
    EXPECT_EQ(propertyList(copy->documentPath() + QStringLiteral("/Summary.plist")).value(kDocName),
              QStringLiteral("One copy"));
    EXPECT_EQ(organizer.rows(QStringLiteral("SELECT DocumentName FROM Documents WHERE DocumentKey = 'Document5'")),
              (QList<QStringList> { { "Three copy" } }));
}

TEST(KLDocumentDuplicateTaskTest, ATemporaryCopyHoldsTheLatestEdits)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 40, 30 }));
    KLDocumentSerializeService::sharedService()->loadDocument(document);
    document->addAnnotation(shapeAt(QRectF(3, 3, 6, 6)));
    settle();
    // The shape has not been saved by the test. The request has to bring the latest edits into the
    // copy itself; from the last saved bundle the count below would be 2, not 3.
    const auto copy = KLDuplicateDocumentRequest(document->documentKey()).temporaryDuplicateDoucment();
    ASSERT_TRUE(copy);
    EXPECT_EQ(organizer.temporaryDocuments, QList<std::shared_ptr<KLDocument>> { copy });
    EXPECT_EQ(openBundle(copy->documentPath())->annotationContainer()->count(), 3);
}

class KLDocumentImageAddTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The new document starts with two annotations, its canvas and its picture; the counts in
        // the tests build on that.
        document = savedCapture(organizer, testPicture({ 400, 400 }));
        KLDocumentSerializeService::sharedService()->loadDocument(document);
    }

    // The files lie outside any bundle, like pictures dropped from another folder. The seed makes
    // their contents differ.
    QString picture(const QString &name, int seed)
    {
        const QString path = organizer.packagePath() + u'/' + name;
        EXPECT_TRUE(platform::ImageIO::write(testPicture({ 20, 10 }, seed), path, platform::ImageFileFormat::PNG).isNull());
        return path;
    }

    // Runs the task; the annotations handed to the editor, or nothing.
    std::optional<KLDocumentImageAddRequest::Objects> drop(const QStringList &files, QStringList *progress = nullptr)
    {
        std::optional<KLDocumentImageAddRequest::Objects> result;
        bool done = false;
        QStringList log;
        auto task = std::make_shared<KLDocumentImageAddTask>(
            document->documentKey(), files, QPointF(100, 200),
            [this](const KLDocumentImageAddRequest::Objects &objects) {
                for (const auto &object : objects)
                    document->addAnnotation(object);
            },
            [&log] { return std::make_unique<RecordedSheet>(&log); },
            [&](const std::optional<KLDocumentImageAddRequest::Objects> &objects) {
                result = objects;
                done = true;
            });
        task->executeTask();
        // The callbacks above refer to local variables, so the function must not go on before the
        // task has reported its end. An empty result means that the task added nothing.
        EXPECT_TRUE(testsupport::processEventsUntil([&done] { return done; }));
        if (progress)
            *progress = log;
        return result;
    }

    // Members are destroyed in reverse order, so the document is released before the library it
    // belongs to. Keep the organizer declared first.
    TestOrganizer organizer;
    std::shared_ptr<KLImageDocument> document;
};

TEST_F(KLDocumentImageAddTaskTest, DroppedPicturesArePlacedStepByStepFromTheLastOne)
{
    QStringList progress;
    const auto added = drop({ picture("a.png", 1), picture("b.png", 2), picture("c.png", 3) }, &progress);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->size(), 3);
    EXPECT_EQ(added->at(0)->location(), QPointF(100, 200)); // c.png
    // Going back from the last file, every picture moves 10 to the right and 10 up from the one
    // before: c.png at (100, 200), b.png at (110, 190), a.png at (120, 180).
    EXPECT_EQ(added->at(1)->location(), QPointF(110, 190));
    EXPECT_EQ(added->at(2)->location(), QPointF(120, 180));
    EXPECT_EQ(std::static_pointer_cast<KLImageObject>(added->at(0))->imageName(), QStringLiteral("c1.png"));
    // The canvas and the picture of the document plus the three dropped ones.
    EXPECT_EQ(document->annotationContainer()->count(), 5);
    EXPECT_EQ(progress.first(), QStringLiteral("type 4"));
    EXPECT_EQ(progress.filter(QStringLiteral("at ")), (QStringList { "at 0", "at 1", "at 2", "at 3" }));
    EXPECT_EQ(progress.last(), QStringLiteral("end"));
}

TEST_F(KLDocumentImageAddTaskTest, OneUnreadableFileAddsNothingAndTellsTheUser)
{
    const auto alerts = testsupport::AlertRecorder::install();
    const QString broken = organizer.packagePath() + QStringLiteral("/broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // One readable picture does not help: a single bad file makes the whole drop fail. The message
    // says "Some" because the other file could be read; in the next drop both fail, one by its
    // content and one by not existing, and it says "All".
    EXPECT_FALSE(drop({ picture("fine.png", 1), broken }));
    EXPECT_FALSE(drop({ broken, organizer.packagePath() + QStringLiteral("/missing.png") }));
    EXPECT_EQ(document->annotationContainer()->count(), 2);
    // One alert for each drop, not for each file: the second drop has two bad files and still
    // shows one.
    ASSERT_EQ(alerts->alerts.size(), 2);
    EXPECT_EQ(alerts->alerts.at(0).messageText, QStringLiteral("Oops!"));
    EXPECT_EQ(alerts->alerts.at(0).informativeText,
              QStringLiteral("Some Images could not be generated because of file permission problem"));
    EXPECT_EQ(alerts->alerts.at(1).informativeText,
              QStringLiteral("All Images could not be generated because of file permission problem"));
}

TEST_F(KLDocumentImageAddTaskTest, ADroppedDocumentOfTheLibraryIsAddedAsItsPicture)
{
    const auto other = savedCapture(organizer, testPicture({ 60, 40 }, 6), QStringLiteral("Other"));
    // The shape covers the whole picture and is saved before the drop, so the bundle on disk holds
    // more than its bare picture.
    other->addAnnotation(shapeAt(QRectF(0, 0, 60, 40)));
    other->documentDidBecomeDirty();
    ASSERT_TRUE(other->saveDocument());
    const auto added = drop({ other->documentPath() });
    ASSERT_TRUE(added && added->size() == 1);
    const auto picture = std::static_pointer_cast<KLImageObject>(added->first());
    EXPECT_EQ(picture->image().size(), QSize(60, 40));
    // The name comes from the document, "Other", with a number added, just as "c.png" became
    // "c1.png" above.
    EXPECT_EQ(picture->imageName(), QStringLiteral("Other1.png"));
}

} // namespace
