// Documents dropped into the folder a drop target named: pictures in the
// drag-out format, movies copied or rendered, a name that is taken settled
// with the user, folders that cannot take files told, and the end told once
// with the movie files written.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"
#include "MovieExportTestSupport.h"

#include "app/library/KLDragAndDropAction.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/transfer/KLPasteboardTypes.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

namespace {

class KLDragAndDropActionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mAlerts = testsupport::AlertRecorder::install();
        QDir(mFolder).removeRecursively();
        QDir().mkpath(mFolder);
        mObserver = platform::NotificationCenter::defaultCenter().addObserver(
            kPasteboardDidProvidePromisedDataNotification, [this](const platform::Notification &notification) {
                mNotifiedPaths.append(notification.userInfo.value(kPasteboardDidProvidePromisedDataLocationKey).toStringList());
            });
    }
    void TearDown() override
    {
        KLAlertPresenter::setSharedPresenter(nullptr);
        KLUserDefaults::setInteger(0, QStringLiteral("DefaultDragOutFormat"));
    }

    // Drops the documents into the folder and waits for the end; how often
    // the completion ran.
    int drop(const KLDragAndDropAction::Documents &documents, const QString &folder, const QString &targetName = {})
    {
        int completions = 0;
        {
            auto action = std::make_shared<KLDragAndDropAction>(documents);
            action->setTargetFileName(targetName);
            action->handleExportWithDestination(folder, [&] { ++completions; });
        }
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return completions > 0; }, std::chrono::seconds(120)));
        settle();
        return completions;
    }
    QString inFolder(const QString &name) const { return mFolder + u'/' + name; }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TestOrganizer mOrganizer;
    std::shared_ptr<testsupport::AlertRecorder> mAlerts;
    QString mFolder = testsupport::pathInHome(QStringLiteral("Drop"));
    QList<QStringList> mNotifiedPaths;
    platform::ObserverToken mObserver;
};

} // namespace

// Pictures in the format of the setting, two of one name under two names,
// the name a target gave one picture; the end told once, with no movies.
TEST_F(KLDragAndDropActionTest, PicturesAreWrittenInTheDragOutFormatUnderNamesOfTheirOwn)
{
    KLUserDefaults::setInteger(1, QStringLiteral("DefaultDragOutFormat")); // JPEG
    const auto first = annotatedCapture(mOrganizer, QStringLiteral("Same"));
    const auto second = annotatedCapture(mOrganizer, QStringLiteral("Same"));
    EXPECT_EQ(drop({ first, second }, mFolder), 1);
    EXPECT_EQ(QDir(mFolder).entryList(QDir::Files), (QStringList { QStringLiteral("Same 2.jpg"), QStringLiteral("Same.jpg") }));
    EXPECT_EQ(QImage(inFolder(QStringLiteral("Same.jpg"))).size(), QSize(160, 100));
    EXPECT_EQ(mNotifiedPaths, (QList<QStringList> { {} }));
    EXPECT_TRUE(mAlerts->alerts.isEmpty());

    KLUserDefaults::setInteger(0, QStringLiteral("DefaultDragOutFormat"));
    EXPECT_EQ(drop({ first }, mFolder, QStringLiteral("Chosen by the target.whatever")), 1);
    EXPECT_TRUE(QFileInfo::exists(inFolder(QStringLiteral("Chosen by the target.png"))));
}

// A file of the name is there: Replace writes over it, Duplicate beside it
// ("Name1", then "Name2"), Cancel and a closed alert leave it alone; a
// picture and a movie alike.
TEST_F(KLDragAndDropActionTest, ANameThatIsTakenIsSettledWithTheUser)
{
    const auto picture = annotatedCapture(mOrganizer, QStringLiteral("Shot"));
    const auto movie = libraryRecording(mOrganizer, QStringLiteral("Demo"), {});
    // The library's first reading of a recording without edits tells of it once; not the drop's.
    movie->isEdited();
    struct Case
    {
        std::shared_ptr<KLDocument> document;
        QString name;
        int answer;
        QStringList present; // besides the file that was there
        QString written;     // the file that holds the export, if any
    };
    const QList<Case> cases {
        { picture, QStringLiteral("Shot.png"), KLDragAndDropAction::kReplaceAnswer, {}, QStringLiteral("Shot.png") },
        { picture, QStringLiteral("Shot.png"), KLDragAndDropAction::kDuplicateAnswer, { QStringLiteral("Shot1.png") }, QStringLiteral("Shot1.png") },
        { picture, QStringLiteral("Shot.png"), KLDragAndDropAction::kCancelAnswer, {}, {} },
        { picture, QStringLiteral("Shot.png"), -1, {}, {} },
        { movie, QStringLiteral("Demo.mov"), KLDragAndDropAction::kReplaceAnswer, {}, QStringLiteral("Demo.mov") },
        { movie, QStringLiteral("Demo.mov"), KLDragAndDropAction::kDuplicateAnswer, { QStringLiteral("Demo1.mov") }, QStringLiteral("Demo1.mov") },
        { movie, QStringLiteral("Demo.mov"), KLDragAndDropAction::kCancelAnswer, {}, {} },
    };
    const QByteArray usersOwn("the user's own file");
    for (const Case &test : cases) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1, answer %2").arg(test.name).arg(test.answer)));
        QDir(mFolder).removeRecursively();
        QDir().mkpath(mFolder);
        writeFile(inFolder(test.name), usersOwn);
        mAlerts->alerts.clear();
        mAlerts->answers = { test.answer };
        mNotifiedPaths.clear();
        EXPECT_EQ(drop({ test.document }, mFolder), 1);
        ASSERT_EQ(mAlerts->alerts.size(), 1);
        EXPECT_TRUE(mAlerts->alerts[0].informativeText.contains(test.name));
        EXPECT_EQ(QDir(mFolder).entryList(QDir::Files), QStringList { test.name } + test.present);
        EXPECT_EQ(fileContent(inFolder(test.name)) == usersOwn, test.written != test.name);
        if (!test.written.isEmpty()) {
            EXPECT_GT(QFileInfo(inFolder(test.written)).size(), 100);
        }
        const bool movieWritten = test.document == movie && !test.written.isEmpty();
        EXPECT_EQ(mNotifiedPaths, (QList<QStringList> { movieWritten ? QStringList { inFolder(test.written) } : QStringList() }));
    }
    // A second duplicate goes on counting.
    writeFile(inFolder(QStringLiteral("Demo1.mov")), usersOwn);
    mAlerts->answers = { KLDragAndDropAction::kDuplicateAnswer };
    drop({ movie }, mFolder);
    EXPECT_TRUE(QFileInfo::exists(inFolder(QStringLiteral("Demo2.mov"))));
}

// Into a movie's import folder in the library: an edited movie is rendered
// and told, an unedited one is not copied (the library has it).
TEST_F(KLDragAndDropActionTest, IntoTheLibraryOnlyEditedMoviesAreWrittenAndTold)
{
    const auto edited = libraryRecording(mOrganizer, QStringLiteral("Edited"), cutAndAnnotate);
    const auto unedited = libraryRecording(mOrganizer, QStringLiteral("Plain"), {});
    const QString imports = mOrganizer.videosPath() + QStringLiteral("/Project.pixmosa/Imports");
    QDir().mkpath(imports);
    EXPECT_EQ(drop({ edited, unedited }, imports), 1);
    EXPECT_EQ(QDir(imports).entryList(QDir::Files), QStringList { QStringLiteral("Edited.mov") });
    EXPECT_EQ(mNotifiedPaths, (QList<QStringList> { { imports + QStringLiteral("/Edited.mov") } }));

    // Outside the library the unedited one is copied as it is.
    mNotifiedPaths.clear();
    EXPECT_EQ(drop({ unedited }, mFolder), 1);
    EXPECT_EQ(fileContent(inFolder(QStringLiteral("Plain.mov"))), fileContent(unedited->moviePath()));
    EXPECT_EQ(mNotifiedPaths, (QList<QStringList> { { inFolder(QStringLiteral("Plain.mov")) } }));
}

// A folder that is gone or may not be written: told, nothing written, the
// end still told once.
TEST_F(KLDragAndDropActionTest, AFolderThatCannotTakeFilesIsTold)
{
    const auto picture = annotatedCapture(mOrganizer, QStringLiteral("Shot"));
    ReadOnlyFolder readOnly;
    for (const QString &folder : { testsupport::pathInHome(QStringLiteral("Gone")), readOnly.path() }) {
        if (folder.isEmpty())
            continue;
        SCOPED_TRACE(qPrintable(folder));
        mAlerts->alerts.clear();
        mNotifiedPaths.clear();
        EXPECT_EQ(drop({ picture }, folder), 1);
        ASSERT_EQ(mAlerts->alerts.size(), 1);
        EXPECT_TRUE(mAlerts->alerts[0].informativeText.contains(folder));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Shot.png")));
        EXPECT_EQ(mNotifiedPaths.size(), 1);
    }
}

TEST(KLDragAndDropAction, DuplicatesCountOnFromOneBesideWhatIsThere)
{
    const QString folder = testsupport::pathInHome(QStringLiteral("Duplicates"));
    QDir().mkpath(folder);
    EXPECT_EQ(KLDragAndDropAction::duplicatePath(folder + QStringLiteral("/Demo.mov")), folder + QStringLiteral("/Demo1.mov"));
    QFile(folder + QStringLiteral("/Demo1.mov")).open(QIODevice::WriteOnly);
    EXPECT_EQ(KLDragAndDropAction::duplicatePath(folder + QStringLiteral("/Demo.mov")), folder + QStringLiteral("/Demo2.mov"));
    EXPECT_EQ(KLDragAndDropAction::duplicatePath(folder + QStringLiteral("/Notes")), folder + QStringLiteral("/Notes1"));
}
