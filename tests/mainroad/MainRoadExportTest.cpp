// The first step of the output road with the real programs: a capture of
// the library exported through File > Export (Ctrl+Shift+E) into a folder
// the user goes to in the dialog, and the next export opening in that folder.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/XKeysyms.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QSize kCaptureSize(640, 400);

// Types the text at a hand's pace, key by key (lower-case letters).
void type(MainRoadSession &session, const QByteArray &text)
{
    for (const char character : text) {
        session.windows().pressKey(quint32(quint8(character)));
        session.windows().sync();
        testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(30));
    }
}

// The export dialog shown over the main window; 0 until it is.
xcb_window_t exportDialog(MainRoadSession &session)
{
    return session.windows().viewableWindowTitled("Export");
}

// Ctrl+Shift+E until the dialog shows (the menus are on once the library has loaded).
bool openTheExportDialog(MainRoadSession &session)
{
    return session.desktop().pressKeyUntil(kXkE, { kXkControlL, kXkShiftL }, [&] { return exportDialog(session) != 0; });
}

QSize pictureSize(const QString &path)
{
    QImageReader reader(path);
    return reader.size();
}

} // namespace

TEST(MainRoadExport, ACaptureExportedAsPngLandsInTheChosenFolderWhichTheNextExportOpens)
{
    const QString home = testsupport::currentHome().path();
    const QString exports = home + QStringLiteral("/Documents/exports");
    ASSERT_TRUE(QDir().mkpath(exports));
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    session.beginStep(QStringLiteral("export-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());

    session.beginStep(QStringLiteral("export-import"));
    QImage picture(kCaptureSize, QImage::Format_RGB32);
    picture.fill(QColor(90, 160, 220));
    ASSERT_TRUE(picture.save(home + QStringLiteral("/road.png")));
    ASSERT_TRUE(session.handOver({ home + QStringLiteral("/road.png") }));
    ASSERT_TRUE(session.waitForDocuments(1)) << qPrintable(session.mainOutput());

    // The one capture of the library chosen, as Select All chooses it.
    session.beginStep(QStringLiteral("export-select"));
    session.windows().pressKey(kXkA, { kXkControlL });
    ASSERT_TRUE(openTheExportDialog(session)) << "File > Export opens its dialog";

    // Into the folder "exports" of ~/Documents, where the dialog starts, under
    // a name of the user's: PNG, the format it offers first.
    session.beginStep(QStringLiteral("export-dialog"));
    session.windows().pressKey(kXkA, { kXkControlL });
    type(session, "exports/road");
    session.saveScreenshot(QStringLiteral("export-dialog"), session.windows().rootRect(exportDialog(session)));
    session.windows().pressKey(kXkReturn);
    const QString exported = exports + QStringLiteral("/road.png");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return pictureSize(exported) == kCaptureSize; }))
        << "the capture is written as a PNG file into the folder chosen";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return exportDialog(session) == 0; }));

    // The next export opens in that folder: a name alone lands there.
    session.beginStep(QStringLiteral("export-again"));
    ASSERT_TRUE(openTheExportDialog(session));
    session.windows().pressKey(kXkA, { kXkControlL });
    type(session, "again");
    session.saveScreenshot(QStringLiteral("export-dialog-again"), session.windows().rootRect(exportDialog(session)));
    session.windows().pressKey(kXkReturn);
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return pictureSize(exports + QStringLiteral("/again.png")) == kCaptureSize; }))
        << "the dialog opened where the last export went";
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Documents/again.png")));
    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
}
