// Captures dragged out of the library into another program's window, with
// the pointer moved through XTest: a program that takes files receives them,
// through the X drag protocol, as pictures of the captures; a folder that
// names where they go (the direct-save protocol) gets them written there.
#include "app/library/KLDragAndDropAction.h"
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailViewController.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/ui/KLMessageBoxAlertPresenter.h"

#include "LibraryTestSupport.h"
#include "MovieExportTestSupport.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include "platform/av/MovieProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

QByteArray ownDisplayName();

namespace {

const QRect kDropTargetGeometry(760, 60, 320, 320);

enum class DragStep {
    Starting,
    OverTheTarget,
    Released,
};

// A program of the test shown beside the library, taking one drop: the
// uri-list target or the direct-save one; it ends after the drop.
class DropTargetProgram
{
public:
    DropTargetProgram(const QString &program, const QStringList &extra = {})
        : mReady(testsupport::pathInHome(QStringLiteral("target-ready"))), mDropped(testsupport::pathInHome(QStringLiteral("dropped")))
    {
        QFile::remove(mReady);
        QFile::remove(mReady + QStringLiteral(".entered"));
        QFile::remove(mDropped);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(ownDisplayName()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        mProcess.setProcessEnvironment(environment);
        const QRect &g = kDropTargetGeometry;
        mProcess.start(testsupport::programPath(program),
                       QStringList { QString::number(g.x()), QString::number(g.y()), QString::number(g.width()),
                                     QString::number(g.height()), mReady, mDropped }
                           + extra);
    }
    ~DropTargetProgram()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }
    bool waitUntilShown() const
    {
        return testsupport::processEventsUntil([this] { return QFile::exists(mReady); });
    }
    bool dragEntered() const { return QFile::exists(mReady + QStringLiteral(".entered")); }
    bool waitForDrop() const
    {
        // The drop comes after the drag's own give-up time at the latest.
        return testsupport::processEventsUntil([this] { return QFile::exists(mDropped); }, std::chrono::seconds(40));
    }
    // What the target wrote of the drop, one item a line.
    QStringList dropped() const
    {
        QFile file(mDropped);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString mReady;
    QString mDropped;
    QProcess mProcess;
};

// The library's browser of a test library with captures, shown at the left,
// all of them selected.
class DragOutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(mDesktop.isConnected());
    }

    void showBrowser(const QStringList &names)
    {
        for (const QString &name : names)
            mLibrary.addCapture(name);
        showDocuments(mLibrary.organizer().collectionsManager().defaultCollectionKey(), names.size());
    }
    // The browser over a collection of the library, that many documents in it.
    void showDocuments(const QString &collection, qsizetype count)
    {
        mLibrary.organizer().collectionsManager().updateFieldInfoForTag(1); // by name
        mLibrary.organizer().collectionsManager().updateOrderInfoForTag(kSortOrderAscending);
        mBrowser = std::make_unique<KLThumbnailViewController>(mLibrary.organizer());
        QWidget *view = mBrowser->view();
        view->setWindowFlag(Qt::FramelessWindowHint);
        view->setGeometry(40, 60, 640, 420);
        mBrowser->loadInputCollection(collection);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        ASSERT_EQ(mBrowser->model().documentCount(), count);
        mBrowser->selectAllItems();
    }

    // Drags the selection from the first item onto the target and lets go.
    void dragOnto(const DropTargetProgram &target)
    {
        KLThumbnailCollectionView *grid = mBrowser->collectionView();
        const QPoint start = grid->viewport()->mapToGlobal(grid->visualRect(mBrowser->model().index(0)).center());
        mDesktop.movePointer(start);
        mDesktop.pressButton();
        // The drag runs its own event loop from the moment it starts: the way is
        // gone, and the button released, from a timer that runs in it too, each
        // step once the one before has been taken. The view starts a drag at the
        // second move it sees with the button down, so the pointer moves on until
        // the drag runs; then over the target, and the button is released once
        // the target's answer that it takes the drag has come back: a drag let
        // go before that answer drops nothing.
        DragStep step = DragStep::Starting;
        // A drag the target never takes is let go, so that the test ends; a
        // loaded machine may take many seconds to start a drag.
        const QDeadlineTimer giveUp(std::chrono::seconds(30));
        int nudges = 0;
        bool taken = false;
        QTimer steps;
        QObject::connect(&steps, &QTimer::timeout, [&] {
            QDrag *drag = grid->findChild<QDrag *>();
            if (step == DragStep::Starting && giveUp.hasExpired()) {
                mDesktop.releaseButton();
                step = DragStep::Released;
                steps.stop();
            } else if (step == DragStep::Starting && !drag) {
                mDesktop.movePointer(start + QPoint(20 + 4 * (++nudges % 8), 0));
            } else if (step == DragStep::Starting) {
                QObject::connect(drag, &QDrag::actionChanged, &steps, [&](Qt::DropAction action) { taken = action != Qt::IgnoreAction; });
                mDesktop.movePointer(kDropTargetGeometry.center() - QPoint(10, 0));
                mDesktop.movePointer(kDropTargetGeometry.center());
                step = DragStep::OverTheTarget;
            } else if (step == DragStep::OverTheTarget && ((target.dragEntered() && taken) || giveUp.hasExpired())) {
                mDesktop.releaseButton();
                step = DragStep::Released;
                steps.stop();
            } else if (step == DragStep::OverTheTarget) {
                // A drag tells a target where it is only when the pointer moves
                // beyond where the target's last answer holds.
                mDesktop.movePointer(kDropTargetGeometry.center() + QPoint(12 * (++nudges % 2), 0));
            }
        });
        steps.start(10);
        ASSERT_TRUE(target.waitForDrop()) << "step " << int(step);
    }

    TestDesktop mDesktop { ownDisplayName() };
    librarytests::TestLibrary mLibrary;
    std::unique_ptr<KLThumbnailViewController> mBrowser;
};

bool hasPictureOfTheCaptures(const QString &path)
{
    return QImage(path).size() == librarytests::testPicture().size();
}

} // namespace

TEST_F(DragOutTest, TwoCapturesDraggedIntoAnotherProgramArriveThereAsTheirPictures)
{
    showBrowser({ QStringLiteral("Alpha"), QStringLiteral("Beta") });
    DropTargetProgram target(QStringLiteral("app_library_drop_target"));
    ASSERT_TRUE(target.waitUntilShown());
    dragOnto(target);

    const QStringList files = target.dropped();
    // Dragged out is shared out (share type 0).
    for (const std::shared_ptr<KLDocument> &document : mLibrary.organizer().documentsForKeys(mBrowser->selectedDocumentKeys()))
        EXPECT_TRUE(document->documentInfo().documentSharedBy().contains(QVariant(qint64(0)))) << qPrintable(document->documentName());
    ASSERT_EQ(files.size(), 2);
    for (const auto &[file, name] : { std::pair { files[0], "Alpha.png" }, std::pair { files[1], "Beta.png" } }) {
        EXPECT_EQ(QFileInfo(file).fileName(), QString::fromLatin1(name));
        EXPECT_TRUE(hasPictureOfTheCaptures(file)) << qPrintable(file);
    }
}

// A folder's window that names where the files go (the direct-save
// protocol) gets the captures written into that folder under their names;
// a file of the first one's name there is kept unless the user says so.
TEST_F(DragOutTest, CapturesDroppedOnAFolderThatNamesItsPlaceAreWrittenThere)
{
    const auto alerts = testsupport::AlertRecorder::install();
    alerts->answers = { KLDragAndDropAction::kDuplicateAnswer };
    const QString folder = testsupport::pathInHome(QStringLiteral("Folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile existing(folder + QStringLiteral("/Alpha.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the user's own file");
    existing.close();

    showBrowser({ QStringLiteral("Alpha"), QStringLiteral("Beta") });
    DropTargetProgram target(QStringLiteral("app_library_direct_save_target"), { folder });
    ASSERT_TRUE(target.waitUntilShown());
    dragOnto(target);

    EXPECT_EQ(target.dropped(), (QStringList { QStringLiteral("Alpha.png"), QStringLiteral("S") }));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFile::exists(folder + QStringLiteral("/Beta.png")); }));
    EXPECT_TRUE(hasPictureOfTheCaptures(folder + QStringLiteral("/Alpha1.png")));
    EXPECT_TRUE(hasPictureOfTheCaptures(folder + QStringLiteral("/Beta.png")));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("the user's own file"));
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("Alpha.png")));
    KLAlertPresenter::setSharedPresenter(nullptr);
}

// The question as the program shows it: a message box naming the file,
// with Replace, Cancel and Keep Both; Cancel leaves the user's file alone
// and writes nothing. Its screenshot is kept beside the test program.
TEST_F(DragOutTest, TheQuestionOfANameThatIsTakenIsShownAndCancelWritesNothing)
{
    KLAlertPresenter::setSharedPresenter(std::make_shared<KLMessageBoxAlertPresenter>());
    const QString folder = testsupport::pathInHome(QStringLiteral("Asked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile existing(folder + QStringLiteral("/Alpha.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the user's own file");
    existing.close();

    showBrowser({ QStringLiteral("Alpha") });
    DropTargetProgram target(QStringLiteral("app_library_direct_save_target"), { folder });
    ASSERT_TRUE(target.waitUntilShown());
    // The question runs its own event loop: it is answered from a timer that runs in it.
    QStringList buttons;
    QString text;
    bool drawn = false;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible() || !QTest::qWaitForWindowExposed(box))
                continue;
            answering.stop();
            text = box->informativeText();
            for (QAbstractButton *button : box->buttons())
                buttons.append(button->text());
            // Saved once the box is drawn: its texts make more than a few colours.
            QImage shot;
            drawn = QTest::qWaitFor([&] {
                shot = mDesktop.screen(box->frameGeometry().adjusted(-8, -8, 8, 8));
                QSet<QRgb> colours;
                for (int y = 0; y < shot.height(); y += 2)
                    for (int x = 0; x < shot.width(); x += 2)
                        colours.insert(shot.pixel(x, y));
                return colours.size() > 8;
            });
            shot.save(testsupport::buildPath(QStringLiteral("tests/app/library/x11/drag-out-name-taken.png")));
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("Cancel"))
                    button->click();
        }
    });
    answering.start(20);
    dragOnto(target);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !answering.isActive(); }));

    EXPECT_TRUE(drawn);
    EXPECT_TRUE(text.contains(QStringLiteral("Alpha.png"))) << qPrintable(text);
    EXPECT_EQ(buttons.size(), 3);
    for (const char *title : { "Replace", "Cancel", "Keep Both" })
        EXPECT_TRUE(buttons.contains(QString::fromLatin1(title))) << title;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { QStringLiteral("Alpha.png") });
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("the user's own file"));
    KLAlertPresenter::setSharedPresenter(nullptr);
}

// A folder that is gone by the drop: the target hears that the save
// failed, and the user is told.
TEST_F(DragOutTest, AFolderThatIsGoneIsToldAndTheTargetHearsOfTheFailure)
{
    const auto alerts = testsupport::AlertRecorder::install();
    const QString folder = testsupport::pathInHome(QStringLiteral("Gone"));

    showBrowser({ QStringLiteral("Alpha") });
    DropTargetProgram target(QStringLiteral("app_library_direct_save_target"), { folder });
    ASSERT_TRUE(target.waitUntilShown());
    dragOnto(target);

    EXPECT_EQ(target.dropped(), (QStringList { QStringLiteral("Alpha.png"), QStringLiteral("E") }));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !alerts->alerts.isEmpty(); }));
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    KLAlertPresenter::setSharedPresenter(nullptr);
}

// An edited recording dropped on a folder that names its place is rendered
// there after the drop: the cut is gone from the movie written.
TEST_F(DragOutTest, AnEditedRecordingDroppedOnAFolderThatNamesItsPlaceIsRenderedThere)
{
    const QString folder = testsupport::pathInHome(QStringLiteral("Movies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    exporttests::libraryRecording(mLibrary.organizer(), mLibrary.packagePath() + QStringLiteral("/Videos"), QStringLiteral("Demo"),
                                  exporttests::cutAndAnnotate);
    librarytests::settle();
    showDocuments(mLibrary.organizer().collectionsManager().defaultVideoCollectionKey(), 1);
    DropTargetProgram target(QStringLiteral("app_library_direct_save_target"), { folder });
    ASSERT_TRUE(target.waitUntilShown());
    dragOnto(target);

    EXPECT_EQ(target.dropped(), (QStringList { QStringLiteral("Demo.mov"), QStringLiteral("S") }));
    const QString movie = folder + QStringLiteral("/Demo.mov");
    std::optional<double> seconds;
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] {
            if (auto probe = platform::MovieProbe::open(movie); probe && probe->hasVideo())
                seconds = probe->duration().seconds();
            return seconds.has_value();
        },
        std::chrono::seconds(120)))
        << "rendered into the folder";
    EXPECT_NEAR(*seconds, 3.0 - exporttests::kCutLength, 0.15);
}
