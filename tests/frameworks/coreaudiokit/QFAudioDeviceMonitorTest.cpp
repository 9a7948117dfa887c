/*
 * Checks that QFAudioDeviceMonitor tells its handlers of devices that come and go, of a new
 * default output and of a changed data source. The first two tests load null sinks into a sound
 * server and run the event loop until the report arrives. The last one installs a fake server as
 * the shared one and reports changes by hand, so nothing has to be waited for. Handlers append to
 * a list local to the test, and comparing that list checks order, event type and device id
 * together.
 */
#include "QFCoreAudioKit/QFCoreAudioKit.h"

#include "FakeSoundServer.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"

#include <gtest/gtest.h>

namespace {

struct Heard
{
    // The name given at registration, which tells apart handlers that get the same type and
    // device.
    QString by;
    qint32 type;
    AudioDeviceID device;

    bool operator==(const Heard &) const = default;
};

// The returned event is the key by which removeDeviceMonitor finds the registration, so the caller
// has to keep it. The list is captured by reference and must be there whenever the handler can
// run; the name is copied because callers pass temporaries.
std::shared_ptr<QFMonitorEvent> listener(QFAudioDeviceMonitor &monitor, qint32 type, const QString &name, QList<Heard> &heard)
{
    auto event = std::make_shared<QFMonitorEvent>(type);
    monitor.addDeviceMonitorEvent(event, [&heard, name](qint32 t, AudioDeviceID device) { heard.append({ name, t, device }); });
    return event;
}

} // namespace

class QFAudioDeviceMonitorOnAServer : public PrivateSoundServerTest
{
protected:
    // One sink exists from the start, so the headset a test loads is a second device and not the
    // first.
    QFAudioDeviceMonitorOnAServer()
        : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers sink_properties=device.description=Speakers") })
    {
    }
};

TEST_F(QFAudioDeviceMonitorOnAServer, DevicesThatComeAndGoReachTheirHandlersInTurn)
{
    QFAudioDeviceMonitor monitor;
    QList<Heard> heard;
    const auto first = listener(monitor, QFMonitorEvent::DeviceConnected, QStringLiteral("first"), heard);
    // A second handler of the same type, so that the order of registration shows in the list.
    const auto second = listener(monitor, QFMonitorEvent::DeviceConnected, QStringLiteral("second"), heard);
    const auto gone = listener(monitor, QFMonitorEvent::DeviceDisconnected, QStringLiteral("gone"), heard);
    EXPECT_TRUE(monitor.isWatchingDevices());

    const std::optional<quint32> headset = server.loadModule(QStringLiteral("module-null-sink sink_name=Headset sink_properties=device.description=Headset"));
    ASSERT_TRUE(headset);
    // The report comes through the event loop; waiting for two entries lets both handlers run
    // before the list is compared.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return heard.size() == 2; }));
    const AudioDeviceID headsetId = monitor.deviceIdForName(QStringLiteral("HEADSET"));
    EXPECT_NE(headsetId, kAudioDeviceUnknown) << "a name in any case";
    EXPECT_EQ(heard, (QList<Heard> { { QStringLiteral("first"), 0, headsetId }, { QStringLiteral("second"), 0, headsetId } }));

    // The listener stays while a disconnection is still asked for.
    monitor.removeDeviceMonitor(first);
    monitor.removeDeviceMonitor(second);
    EXPECT_TRUE(monitor.isWatchingDevices());
    // Emptied so that the wait below ends on the disconnection and not on the two entries already
    // there.
    heard.clear();
    ASSERT_TRUE(server.unloadModule(*headset));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !heard.isEmpty(); }));
    // The handler gets the id the headset had while connected, here type 3, although the id no
    // longer leads to a name.
    EXPECT_EQ(heard, (QList<Heard> { { QStringLiteral("gone"), 3, headsetId } }));
    EXPECT_TRUE(monitor.nameForDeviceId(headsetId).isNull()) << "gone from the snapshot";

    // Dropping all events this way does not end the watching; only removing the last registered
    // event below does.
    monitor.removeAllMonitorEvents();
    EXPECT_TRUE(monitor.isWatchingDevices()) << "registrations stay";
    monitor.removeDeviceMonitor(gone);
    EXPECT_FALSE(monitor.isWatchingDevices());
}

TEST_F(QFAudioDeviceMonitorOnAServer, TellsTheNewDefaultOutput)
{
    QFAudioDeviceMonitor monitor;
    // Loaded before the listener is added, so the change of default is the only step the handler
    // has to report.
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-null-sink sink_name=Headset sink_properties=device.description=Headset")));
    QList<Heard> heard;
    const auto defaults = listener(monitor, QFMonitorEvent::DefaultOutputChanged, QStringLiteral("default"), heard);
    EXPECT_TRUE(monitor.isWatchingDefaultOutput());
    ASSERT_TRUE(server.setDefaultSink(QStringLiteral("Headset")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !heard.isEmpty(); }));
    // A device list built afresh gives the expected id without asking the monitor under test.
    const AudioDeviceID headset = AudioDeviceList(false).deviceIdForName("Headset");
    // Only the first entry is compared, so a repeated report of the same change would not fail the
    // test.
    EXPECT_EQ(heard.first(), (Heard { QStringLiteral("default"), 1, headset }));
    EXPECT_EQ(monitor.defaultOutputDevice(), headset);
    // The UID is the sink's name, not an id the server hands out.
    EXPECT_EQ(monitor.deviceUIDForDeviceWithId(headset), QStringLiteral("Headset"));
    monitor.removeDeviceMonitor(defaults);
    EXPECT_FALSE(monitor.isWatchingDefaultOutput());
}

TEST(QFAudioDeviceMonitor, HeadphonesPluggedInChangeTheDataSource)
{
    auto devices = std::make_shared<FakeSoundServer::Devices>();
    platform::SoundDevice speakers = fakeDevice(QStringLiteral("alsa_output.analog"), QStringLiteral("Speakers"),
                                                platform::SoundDirection::Output, platform::SoundTransport::BuiltIn);
    speakers.activePort = QStringLiteral("analog-output-speaker");
    devices->outputs = { speakers };
    // Has to come before the monitor is used, since the id looked up below must be that of the
    // fake's speakers. The devices are shared with the fake, so the test can edit them later.
    platform::SoundServer::setShared(std::make_unique<FakeSoundServer>(devices));
    QFAudioDeviceMonitor monitor;
    const AudioDeviceID id = monitor.deviceIdForName(QStringLiteral("Speakers"));
    QList<Heard> heard;
    auto event = std::make_shared<QFMonitorEvent>(QFMonitorEvent::DataSourceChanged);
    // Ties the event to one device, and is set before the event is added.
    event->setDeviceId(id);
    monitor.addDeviceMonitorEvent(event, [&](qint32 type, AudioDeviceID device) { heard.append({ {}, type, device }); });
    // Type 0 is the starting state, with a port that is not headphones; it turns to 1 once they
    // are plugged in.
    EXPECT_EQ(event->dataSourceType(), 0);

    // Another change of the device (its volume, say) is no new data source.
    FakeSoundServer::report(*devices, { platform::SoundDeviceEvent::DeviceChanged, platform::SoundDirection::Output, 1 });
    EXPECT_TRUE(heard.isEmpty());
    // The device is edited first and reported after, since the report itself does not say what
    // changed.
    devices->outputs[0].activePort = QStringLiteral("analog-output-headphones");
    devices->outputs[0].activePortIsHeadphones = true;
    FakeSoundServer::report(*devices, { platform::SoundDeviceEvent::DeviceChanged, platform::SoundDirection::Output, 1 });
    EXPECT_EQ(heard, (QList<Heard> { { {}, 2, id } }));
    EXPECT_EQ(event->dataSourceType(), 1);
    quint32 source = 0;
    EXPECT_EQ(getDataSource(id, false, 0, &source), kAudioNoError);
    EXPECT_EQ(source, kAudioDataSourceHeadphones);

    monitor.removeDeviceMonitor(event);
    // Unplugging would be a new data source again, so the count staying at 1 shows that the
    // removal worked.
    devices->outputs[0].activePortIsHeadphones = false;
    FakeSoundServer::report(*devices, { platform::SoundDeviceEvent::DeviceChanged, platform::SoundDirection::Output, 1 });
    EXPECT_EQ(heard.size(), 1) << "no longer watched";
    // The shared server outlives this test, so the fake is taken out before another test can meet
    // it.
    platform::SoundServer::setShared(nullptr);
}
