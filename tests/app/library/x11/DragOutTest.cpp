// Captures dragged out of the library into another program's window, with
// the pointer moved through XTest: the program receives the files, through
// the X drag protocol, as pictures of the captures.
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailViewController.h"

#include "shared/capturedocuments/KLImageDocument.h"

#include "LibraryTestSupport.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QDeadlineTimer>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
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

// The drop target program, shown beside the library; it ends after a drop.
class DropTargetProgram
{
public:
    DropTargetProgram()
        : mReady(testsupport::pathInHome(QStringLiteral("target-ready"))), mDropped(testsupport::pathInHome(QStringLiteral("dropped")))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(ownDisplayName()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        mProcess.setProcessEnvironment(environment);
        const QRect &g = kDropTargetGeometry;
        mProcess.start(testsupport::programPath(QStringLiteral("app_library_drop_target")),
                       { QString::number(g.x()), QString::number(g.y()), QString::number(g.width()),
                         QString::number(g.height()), mReady, mDropped });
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
        return testsupport::processEventsUntil([this] { return QFile::exists(mDropped); });
    }
    QStringList droppedFiles() const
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

} // namespace

TEST(DragOut, TwoCapturesDraggedIntoAnotherProgramArriveThereAsTheirPictures)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TestDesktop desktop(ownDisplayName());
    ASSERT_TRUE(desktop.isConnected());
    librarytests::TestLibrary library;
    for (const char *name : { "Alpha", "Beta" })
        library.addCapture(QString::fromLatin1(name));
    library.organizer().collectionsManager().updateFieldInfoForTag(1); // by name
    library.organizer().collectionsManager().updateOrderInfoForTag(kSortOrderAscending);

    KLThumbnailViewController browser(library.organizer());
    QWidget *view = browser.view();
    view->setWindowFlag(Qt::FramelessWindowHint);
    view->setGeometry(40, 60, 640, 420);
    browser.loadInputCollection(library.organizer().collectionsManager().defaultCollectionKey());
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_EQ(browser.model().documentCount(), 2);
    browser.selectAllItems();

    DropTargetProgram target;
    ASSERT_TRUE(target.waitUntilShown());

    KLThumbnailCollectionView *grid = browser.collectionView();
    const QPoint start = grid->viewport()->mapToGlobal(grid->visualRect(browser.model().index(0)).center());
    desktop.movePointer(start);
    desktop.pressButton();
    // The drag runs its own event loop from the moment it starts: the way is
    // gone, and the button released, from a timer that runs in it too, each
    // step once the one before has been taken. The view starts a drag at the
    // second move it sees with the button down, so the pointer moves on until
    // the drag runs; then over the target, and the button is released once
    // the target has taken the drag in.
    DragStep step = DragStep::Starting;
    // A drag the target never takes is let go, so that the test ends.
    const QDeadlineTimer giveUp(std::chrono::seconds(10));
    int nudges = 0;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        if (step == DragStep::Starting && giveUp.hasExpired()) {
            desktop.releaseButton();
            step = DragStep::Released;
            steps.stop();
        } else if (step == DragStep::Starting && !grid->findChild<QDrag *>()) {
            desktop.movePointer(start + QPoint(20 + 4 * (++nudges % 8), 0));
        } else if (step == DragStep::Starting) {
            desktop.movePointer(kDropTargetGeometry.center() - QPoint(10, 0));
            desktop.movePointer(kDropTargetGeometry.center());
            step = DragStep::OverTheTarget;
        } else if (step == DragStep::OverTheTarget && (target.dragEntered() || giveUp.hasExpired())) {
            desktop.movePointer(kDropTargetGeometry.center() + QPoint(5, 5));
            desktop.releaseButton();
            step = DragStep::Released;
            steps.stop();
        }
    });
    steps.start(10);
    ASSERT_TRUE(target.waitForDrop()) << "step " << int(step);

    const QStringList files = target.droppedFiles();
    ASSERT_EQ(files.size(), 2);
    for (const auto &[file, name] : { std::pair { files[0], "Alpha.png" }, std::pair { files[1], "Beta.png" } }) {
        EXPECT_EQ(QFileInfo(file).fileName(), QString::fromLatin1(name));
        const QImage picture(file);
        EXPECT_EQ(picture.size(), librarytests::testPicture().size()) << qPrintable(file);
    }
}
