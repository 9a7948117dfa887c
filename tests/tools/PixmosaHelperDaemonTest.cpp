/*
 * Runs the real daemon against a private sound server and checks which output is the default once
 * the process behind the virtual device lives on or dies. A sleep process plays the helper:
 * helperRecords() loads the device under its process id and makes it the default. The tests vary
 * the order of startDaemon(), helperRecords() and the helper's end, then ask the server itself
 * through the mixer.
 */
#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/TestPaths.h"

#include <QProcess>
#include <gtest/gtest.h>

using platform::SoundDirection;

namespace {

const QString kDevice = QStringLiteral("SonvexAudio");

class HelperDaemon : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(server.isRunning());
        server.usePulseServer();
        mixer = platform::PulseSoundServer().openMixer().value();
        // A helper of its own: a program of no owner's name.
        helper.start(QStringLiteral("sleep"), { QStringLiteral("600") });
        ASSERT_TRUE(helper.waitForStarted());
    }
    void TearDown() override
    {
        // Runs after a skipped SetUp too, where killing a process never started does nothing. The
        // daemon goes first, so it does not react to the helper's end.
        for (QProcess *process : { &daemon, &helper }) {
            process->kill();
            process->waitForFinished();
        }
    }

    // The helper loads the device and makes it the default, as a recording does.
    void helperRecords()
    {
        ASSERT_TRUE(mixer->loadVirtualSink({ kDevice, kDevice, 48000, QStringLiteral("PixmosaHelper"), helper.processId() }));
        ASSERT_TRUE(mixer->setDefaultSink(kDevice).isNull());
    }

    // Reads what the daemon logged until it holds the text.
    bool logged(const char *text)
    {
        // The log is kept between calls, so a text that an earlier wait already read is found at
        // once.
        return testsupport::processEventsUntil([&] {
            daemon.waitForReadyRead(10);
            log += daemon.readAllStandardError();
            return log.contains(text);
        });
    }

    void startDaemon()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The tests follow the daemon through its log, so its debug messages are switched on.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("pixmosa.*.debug=true"));
        daemon.setProcessEnvironment(environment);
        daemon.start(testsupport::programPath(QStringLiteral("PixmosaHelperDaemon")),
                     { QStringLiteral("--owner-program"), QStringLiteral("NoProgramOfThisName") });
        ASSERT_TRUE(daemon.waitForStarted());
        ASSERT_TRUE(logged("guarding the default output"));
    }

    bool deviceIsLoaded() const { return platform::SoundMixer::find(mixer->devices(SoundDirection::Output).value(), kDevice); }
    QString defaultSink() const { return mixer->defaultSink().value(); }

    // Declared before the mixer and so destroyed after it: the connection closes while its server
    // still exists.
    PrivateSoundServer server { { QStringLiteral("module-null-sink sink_name=Speakers") } };
    std::unique_ptr<platform::SoundMixer> mixer;
    QProcess helper;
    QProcess daemon;
    QByteArray log;
};

} // namespace

TEST_F(HelperDaemon, AHelperKilledWhileRecordingLeavesNeitherTheDefaultNorTheDevice)
{
    startDaemon();
    helperRecords();
    ASSERT_TRUE(mixer->setDefaultSink(QStringLiteral("Speakers")).isNull());
    ASSERT_TRUE(mixer->setDefaultSink(kDevice).isNull());
    helper.kill();
    // Also reaps the process; until then its id would live on as a zombie's.
    ASSERT_TRUE(helper.waitForFinished());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return defaultSink() == QStringLiteral("Speakers") && !deviceIsLoaded(); }));
}

TEST_F(HelperDaemon, WhileTheHelperRunsTheDeviceStaysTheDefault)
{
    helperRecords();
    startDaemon();
    ASSERT_TRUE(logged("the virtual audio device stays the default"));
    EXPECT_EQ(defaultSink(), kDevice);
    EXPECT_TRUE(deviceIsLoaded());
}

TEST_F(HelperDaemon, StartedWhileTheDeviceOfAnEndedHelperIsTheDefaultItRestoresAtOnce)
{
    helperRecords();
    helper.kill();
    ASSERT_TRUE(helper.waitForFinished());
    startDaemon();
    // Checked without waiting: the restore must be done by the time the daemon logs that it is
    // guarding, which startDaemon() waits for.
    EXPECT_EQ(defaultSink(), QStringLiteral("Speakers"));
    EXPECT_FALSE(deviceIsLoaded());
}

TEST_F(HelperDaemon, AfterTheSoundServerRestartsItGuardsTheNewOne)
{
    startDaemon();
    // The old connection belongs to the server about to end, so a new mixer is opened after the
    // restart. The daemon is not started again and has to find the new server itself.
    mixer.reset();
    ASSERT_TRUE(server.restart());
    mixer = platform::PulseSoundServer().openMixer().value();
    helperRecords();
    helper.kill();
    ASSERT_TRUE(helper.waitForFinished());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return defaultSink() == QStringLiteral("Speakers") && !deviceIsLoaded(); }));
}
