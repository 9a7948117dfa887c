// What a day of captures costs in memory, with the real programs: after the
// first few full-screen captures, many more leave neither program holding
// their pictures. The main application's library browser keeps a thumbnail
// of each of its most recent documents on purpose, decoded to fit its cells;
// nothing else may stay. And what the video editor held for a 1080p
// recording goes back once the editor is left.

#include "MainRoadSession.h"
#include "MoviePicture.h"

#include "app/library/KLThumbnailLoader.h"
#include "shared/library/KLThumbnailManager.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using namespace mainroad;

constexpr qint64 kMiB = 1024 * 1024;
// What a program's resident set may move by for reasons of its own (the
// allocator's spare pages, the database's cache).
constexpr qint64 kSlackBytes = 8 * kMiB;

// Something on the screen for the captures to pack.
TestDesktop::WindowSpec pictureWindow()
{
    TestDesktop::WindowSpec picture;
    picture.rect = QRect(100, 80, 1500, 850);
    picture.colour = 0xff3060a0;
    picture.patches = { { QRect(80, 60, 600, 400), 0xffe0a030 }, { QRect(800, 200, 500, 500), 0xff20a040 } };
    return picture;
}

// Whether a process of the program has the shared library mapped.
bool mapsLibrary(const QString &program, const QByteArray &library)
{
    for (const qint64 pid : programtest::processesOfThisTest(program)) {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        if (maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library))
            return true;
    }
    return false;
}

bool captureUntilTheLibraryHolds(MainRoadSession &session, qsizetype documents)
{
    session.press(kFullScreenCaptureHotKey);
    return session.waitForDocuments(documents);
}

} // namespace

TEST(MainRoadMemory, ManyCapturesLeaveNeitherProgramHoldingTheirPictures)
{
#ifdef PIXMOSA_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer keeps what the programs free in its quarantine: their memory is measured without it";
#endif
    constexpr qsizetype kFirstCaptures = 5;
    constexpr qsizetype kMoreCaptures = 45;
    static_assert(kFirstCaptures + kMoreCaptures <= KLThumbnailManager::kCapacity);
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    session.beginStep(QStringLiteral("start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    session.windows().createWindow(pictureWindow());

    session.beginStep(QStringLiteral("first-captures"));
    // The helper acts on its keys a moment after it holds them.
    ASSERT_TRUE(session.pressUntil(kFullScreenCaptureHotKey, [&] { return session.holdsDocuments(1); }));
    for (qsizetype documents = 2; documents <= kFirstCaptures; ++documents)
        ASSERT_TRUE(captureUntilTheLibraryHolds(session, documents)) << "capture " << documents;
    const qint64 mainBefore = MainRoadSession::settledResidentBytes(QStringLiteral("Pixmosa"));
    const qint64 helperBefore = MainRoadSession::settledResidentBytes(QStringLiteral("PixmosaHelper"));
    ASSERT_GT(mainBefore, 0) << "the main application's resident set settles";
    ASSERT_GT(helperBefore, 0) << "the helper's resident set settles";
    // FFmpeg's libraries cost each program about 10 MiB, libcurl 3 MiB,
    // libcrypto 1.5 to 3 MiB, the others a few hundred KiB each; captures
    // need none of them. (Not libpulse: both programs ask the sound server
    // at start, the main application whether it answers, for the default
    // "PixmosaDeviceInstalled", the helper to keep the virtual audio device
    // from staying the default output.)
    const QByteArray unneededLibraries[] = {
        "/libavcodec.so",
        "/libcurl.so",
        "/libcrypto.so",
        "/libssh2.so",
        "/libsecret-1.so",
        "/libavahi-client.so",
        "/libpipewire-0.3.so",
        "/libarchive.so",
        "/lib2geom.so",
        "/libsoxr.so",
        "/libspeexdsp.so",
        "/libmysofa.so",
        "/libfftw3f.so",
    };
    for (const QString &program : { QStringLiteral("Pixmosa"), QStringLiteral("PixmosaHelper") }) {
        for (const QByteArray &library : unneededLibraries)
            EXPECT_FALSE(mapsLibrary(program, library)) << qPrintable(program) << " opened " << library.constData() << " for pictures";
    }
    // Asking Qt which formats it writes opens every image plug-in it has
    // (with libtiff, libwebp and the like, about 1 MiB); the helper writes
    // its captures' PNG files with the graphics layer's own encoder. (The
    // main application's menu bar has Qt look up its icons' format, which
    // opens them all.)
    EXPECT_FALSE(mapsLibrary(QStringLiteral("PixmosaHelper"), "/imageformats/libqtiff.so"))
        << "the helper opened Qt's image plug-ins";

    session.beginStep(QStringLiteral("more-captures"));
    for (qsizetype documents = kFirstCaptures + 1; documents <= kFirstCaptures + kMoreCaptures; ++documents)
        ASSERT_TRUE(captureUntilTheLibraryHolds(session, documents)) << "capture " << documents;
    const qint64 mainAfter = MainRoadSession::settledResidentBytes(QStringLiteral("Pixmosa"));
    const qint64 helperAfter = MainRoadSession::settledResidentBytes(QStringLiteral("PixmosaHelper"));

    // The browser's cells in the session's window are under 128 pixels, so
    // their thumbnails are decoded to fit 128 (36 KiB a screenshot, where
    // the largest edge would take 0.6 MiB).
    const int edge = KLThumbnailLoader::kPixelSizes[0];
    const QSize browserThumbnail = MainRoadSession::kScreen.scaled(edge, edge, Qt::KeepAspectRatio);
    const qint64 browserThumbnails = kMoreCaptures * browserThumbnail.width() * browserThumbnail.height() * 4;
    EXPECT_LE(helperAfter - helperBefore, kSlackBytes)
        << "the helper went from " << helperBefore / kMiB << " to " << helperAfter / kMiB << " MiB";
    EXPECT_LE(mainAfter - mainBefore, kSlackBytes + browserThumbnails)
        << "the main application went from " << mainBefore / kMiB << " to " << mainAfter / kMiB
        << " MiB; the browser's thumbnails take " << browserThumbnails / 1024 << " KiB";
}

TEST(MainRoadMemory, TheVideoEditorGivesBackWhatItHeldOnceLeft)
{
#ifdef PIXMOSA_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer keeps what the programs free in its quarantine: their memory is measured without it";
#endif
    // The pages of the libraries and the Qt caches the editor's views
    // touched stay; its decoders, pictures and threads' heaps do not (they
    // held about 17 MiB when only freed).
    constexpr qint64 kKeptBytes = 10 * kMiB;
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    const QString recording = testsupport::currentHome().path() + QStringLiteral("/Recording.mp4");
    ASSERT_EQ(writeNumberedMovie(recording, QSize(1920, 1080), 30, 10, true), QString());
    session.beginStep(QStringLiteral("editor-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    ASSERT_TRUE(session.handOver({ recording }));
    ASSERT_TRUE(session.waitForDocuments(1));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !session.selectedThumbnail().isNull(); }))
        << "the recording shows in the browser, selected";
    const qint64 before = MainRoadSession::settledResidentBytes(QStringLiteral("Pixmosa"));
    ASSERT_GT(before, 0);

    session.beginStep(QStringLiteral("editor-open"));
    ASSERT_FALSE(session.openSelectedMovie(std::chrono::seconds(60)).isEmpty())
        << "the double-click opens the recording in the video editor, at its first frame";
    const qint64 open = MainRoadSession::settledResidentBytes(QStringLiteral("Pixmosa"));

    session.beginStep(QStringLiteral("editor-left"));
    // View > Library Only, the menu's first item.
    session.windows().pressKey(kXkV, { kXkAltL });
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    session.windows().pressKey(kXkReturn);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return movieArea(session.mainWindowPicture(), 300).isEmpty(); }))
        << "View > Library Only leaves the editor";
    const qint64 after = MainRoadSession::settledResidentBytes(QStringLiteral("Pixmosa"));
    EXPECT_LE(after - before, kKeptBytes) << "the main application went from " << before / kMiB << " MiB in the library to "
                                          << open / kMiB << " in the editor and " << after / kMiB << " once it was left";
}
