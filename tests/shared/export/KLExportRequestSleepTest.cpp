// The display is kept awake for the whole of a movie export, rendered or
// copied: the session's screen saver is asked before anything is written and
// let go once the movie is in place. The process connects to its session bus
// once, so the case runs in a process of its own (FRESH_PROCESS).
#include "DocumentTestSupport.h"
#include "MovieExportTestSupport.h"

#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/export/KLAVAssetExportSettings.h"
#include "shared/export/KLExportRequest.h"

#include "testsupport/BusService.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QMutex>
#include <QObject>
#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

// The session's screen saver, noting at each call whether a finished movie
// is in the export folder yet (a partial one is hidden).
class WatchingScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit WatchingScreenSaver(QString folder) : mFolder(std::move(folder)) {}

    QStringList calls() const
    {
        QMutexLocker lock(&mMutex);
        return mCalls;
    }

public Q_SLOTS:
    uint Inhibit(const QString &, const QString &)
    {
        note(QStringLiteral("Inhibit"));
        return 7;
    }
    void UnInhibit(uint cookie) { note(QStringLiteral("UnInhibit %1").arg(cookie)); }

private:
    void note(const QString &call)
    {
        const bool there = !QDir(mFolder).entryList(QDir::Files).isEmpty();
        const QString movie = there ? QStringLiteral("movie there") : QStringLiteral("no movie");
        QMutexLocker lock(&mMutex);
        mCalls << call + QStringLiteral(", ") + movie;
    }

    const QString mFolder;
    mutable QMutex mMutex;
    QStringList mCalls;
};

TEST(KLExportRequestSleep, TheDisplayStaysAwakeFromTheStartOfAMovieExportUntilTheMovieIsInPlace)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    TestOrganizer organizer;
    const auto edited = libraryRecording(organizer, QStringLiteral("Edited"), cutAndAnnotate);
    const auto plain = libraryRecording(organizer, QStringLiteral("Plain"), {});
    const struct
    {
        const char *name;
        std::shared_ptr<KLMovieDocument> movie;
    } cases[] = { { "Rendered", edited }, { "Copied", plain } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testsupport::pathInHome(QLatin1String(c.name));
        QDir().mkpath(folder);
        auto saver = std::make_unique<WatchingScreenSaver>(folder);
        const WatchingScreenSaver *watching = saver.get();
        BusService service(bus.address(), QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                           std::move(saver));
        ASSERT_TRUE(service.isServing());
        auto request = std::make_shared<KLExportRequest>(c.movie, folder + QStringLiteral("/Movie.mp4"), QStringLiteral("mp4"));
        request->setVideoPreset(KLAVAssetExportSettings::kPreset640x480);
        platform::Error error;
        request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &ended) { error = ended; });
        ASSERT_FALSE(error) << qPrintable(error.localizedDescription());
        EXPECT_EQ(watching->calls(), (QStringList { QStringLiteral("Inhibit, no movie"), QStringLiteral("UnInhibit 7, movie there") }));
    }
}

#include "KLExportRequestSleepTest.moc"
