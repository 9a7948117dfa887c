/*
 * Checks the kit's device list and device queries against a fake sound server. Each test first
 * sets the process-wide server, mostly through install(), and only then builds an AudioDeviceList,
 * which takes its devices from that server; the flag given to the list picks inputs (true) or
 * outputs (false). Device numbers are handed out by the kit, so tests compare them with each other
 * or with kAudioDeviceUnknown, and 4711 serves as a number that no device has. The fixture takes
 * the server away again after each test.
 */
#include "QFCoreAudioKit/QFCoreAudioKit.h"

#include "FakeSoundServer.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::SoundDirection;
using platform::SoundTransport;

namespace {

// The returned storage stays shared with the installed server, so a test can change the devices
// later and a list built after that sees the change.
std::shared_ptr<FakeSoundServer::Devices> install(QList<platform::SoundDevice> outputs, QList<platform::SoundDevice> inputs = {})
{
    auto devices = std::make_shared<FakeSoundServer::Devices>();
    devices->outputs = std::move(outputs);
    devices->inputs = std::move(inputs);
    platform::SoundServer::setShared(std::make_unique<FakeSoundServer>(devices));
    return devices;
}

// The name doubles as the description, so a lookup matches the same text whichever of the two
// fields it reads.
platform::SoundDevice output(const QString &name, SoundTransport transport, int channels = 2)
{
    return fakeDevice(name, name, SoundDirection::Output, transport, channels);
}

} // namespace

class AudioDeviceListTest : public ::testing::Test
{
protected:
    // The shared server outlives a test, so it is cleared here; this also runs after a failed
    // assertion, and the next test never starts with these devices.
    void TearDown() override { platform::SoundServer::setShared(nullptr); }
};

// Built-in, USB and Bluetooth devices count as hardware; virtual, network, aggregate and unknown
// ones are passed over. The first match in list order wins, so in the second case the USB headset
// at index 3 beats the built-in speakers at index 4. If nothing matches, the answer is the last
// device looked at, and kAudioDeviceUnknown for an empty list.
TEST_F(AudioDeviceListTest, TheFirstSupportedDeviceIsTheFirstOfHardware)
{
    struct Case
    {
        const char *what;
        QList<platform::SoundDevice> outputs;
        const char *expected; // none for 0
    } cases[] = {
        { "speakers after the virtual device", { output("SonvexAudio", SoundTransport::Virtual), output("Speakers", SoundTransport::BuiltIn) }, "Speakers" },
        { "past network, aggregate and unknown devices",
          { output("AirPlay", SoundTransport::Network), output("Both", SoundTransport::Aggregate), output("Odd", SoundTransport::Unknown),
            output("Headset", SoundTransport::Usb), output("Speakers", SoundTransport::BuiltIn) },
          "Headset" },
        { "Bluetooth counts", { output("SonvexAudio", SoundTransport::Virtual), output("Buds", SoundTransport::Bluetooth) }, "Buds" },
        { "none but unsupported ones: the last looked at", { output("AirPlay", SoundTransport::Network), output("SonvexAudio", SoundTransport::Virtual) }, "SonvexAudio" },
        { "an empty list", {}, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        install(c.outputs);
        const AudioDeviceList list(false);
        // The number is not known beforehand, so the expected one is looked up by name in the same
        // list.
        EXPECT_EQ(list.getFirstSupportedDeviceId(), c.expected ? list.deviceIdForName(c.expected) : kAudioDeviceUnknown);
    }
}

TEST_F(AudioDeviceListTest, LooksUpByNameNumberAndUid)
{
    install({ output("SonvexAudio", SoundTransport::Virtual), output("alsa_output.pci.analog", SoundTransport::BuiltIn),
              output("Silent", SoundTransport::BuiltIn, 0) });
    const AudioDeviceList list(false);
    ASSERT_EQ(list.GetList().size(), 2u) << "a device without channels is left out";
    const AudioDeviceID virtualDevice = list.deviceIdForName("SonvexAudio");
    // The list keeps the server's order, so index 1 is the second output; the one without channels
    // takes no place.
    const AudioDeviceID speakers = list.GetList()[1].mID;
    EXPECT_NE(virtualDevice, kAudioDeviceUnknown);
    // The two numbers must differ, or the table below could not tell a right hit from a wrong one.
    EXPECT_NE(virtualDevice, speakers);

    struct Case
    {
        const char *lookup;
        // Filled in while the table is built, so all lookups have already run when the loop
        // compares them.
        AudioDeviceID got;
        AudioDeviceID expected;
    } cases[] = {
        { "name, whole and exact", list.deviceIdForName("SonvexAudio"), virtualDevice },
        { "name in another case", list.deviceIdForName("sonvexaudio"), kAudioDeviceUnknown },
        { "part of a name", list.deviceIdForName("Sonvex"), kAudioDeviceUnknown },
        { "UID", list.getDeviceIdForDeviceWithUID(QStringLiteral("alsa_output.pci.analog")), speakers },
        { "unknown UID", list.getDeviceIdForDeviceWithUID(QStringLiteral("nothing")), kAudioDeviceUnknown },
        { "default: the first", list.getDefaultDeviceId(), virtualDevice },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.lookup;
    EXPECT_STREQ(list.deviceNameForDeviceId(speakers), "alsa_output.pci.analog");
    // A number outside the list gives a null name, a null UID and the unknown transport type, so
    // callers must be ready for a null pointer here.
    EXPECT_EQ(list.deviceNameForDeviceId(4711), nullptr);
    EXPECT_EQ(list.getDeviceUIDForDeviceWithId(virtualDevice), QStringLiteral("SonvexAudio"));
    EXPECT_TRUE(list.getDeviceUIDForDeviceWithId(4711).isNull());
    EXPECT_TRUE(list.isDeviceExistsWithId(speakers));
    EXPECT_EQ(list.transportType(virtualDevice), kAudioDeviceTransportTypeVirtual);
    EXPECT_EQ(list.transportType(speakers), kAudioDeviceTransportTypeBuiltIn);
    EXPECT_EQ(list.transportType(4711), kAudioDeviceTransportTypeUnknown);
}

TEST_F(AudioDeviceListTest, KeepsEachDevicesNumberForTheSessionAndASinkShareItsWithItsMonitor)
{
    auto devices = install({ output("Speakers", SoundTransport::BuiltIn), output("SonvexAudio", SoundTransport::Virtual) },
                           { fakeDevice("SonvexAudio.monitor", "Monitor of SonvexAudio", SoundDirection::Input, SoundTransport::Virtual),
                             fakeDevice("Microphone", "Microphone", SoundDirection::Input, SoundTransport::Usb, 1) });
    const AudioDeviceList outputs(false);
    const AudioDeviceList inputs(true);
    const AudioDeviceID virtualDevice = outputs.deviceIdForName("SonvexAudio");
    // fakeDevice marks a name ending in ".monitor" as the monitor of the sink named before it,
    // which is how the input gets the sink's number although their UIDs differ.
    EXPECT_EQ(inputs.getDeviceIdForDeviceWithUID(QStringLiteral("SonvexAudio.monitor")), virtualDevice);
    EXPECT_EQ(inputs.getFirstSupportedDeviceId(), inputs.deviceIdForName("Microphone")) << "a monitor is no microphone";
    EXPECT_FALSE(inputs.isDeviceExistsWithId(outputs.deviceIdForName("Speakers"))) << "outputs only";

    // The server renumbers and reorders; the kit's numbers stay.
    devices->outputs = { output("SonvexAudio", SoundTransport::Virtual), output("Headset", SoundTransport::Usb),
                         output("Speakers", SoundTransport::BuiltIn) };
    const AudioDeviceList later(false);
    // SonvexAudio moved from second to first place and Speakers from first to third, so a number
    // taken from the position would fail here.
    EXPECT_EQ(later.deviceIdForName("SonvexAudio"), virtualDevice);
    EXPECT_EQ(later.deviceIdForName("Speakers"), outputs.deviceIdForName("Speakers"));
    // The earlier list is a snapshot and does not learn of the new headset. The check also fails
    // if the headset had been given a number already in use.
    EXPECT_FALSE(outputs.isDeviceExistsWithId(later.deviceIdForName("Headset")));
}

TEST_F(AudioDeviceListTest, NamesAreTerminatedAndCutAtAWholeCharacter)
{
    // 62 letters and a three-byte character: 65 bytes do not fit in 64.
    const QString longName = QString(62, u'a') + QChar(0x20ac);
    install({ output(longName, SoundTransport::BuiltIn) });
    const AudioDeviceList list(false);
    ASSERT_EQ(list.GetList().size(), 1u);
    // With one byte kept for the terminator 63 are left: the 62 letters fit, and the three-byte
    // character is dropped whole instead of leaving one stray byte.
    EXPECT_EQ(std::strlen(list.GetList()[0].mName), 62u);

    AudioDevice device;
    device.Init(list.GetList()[0].mID, false);
    char name[8];
    // The filling shows whether GetName wrote the terminator itself.
    std::memset(name, 'x', sizeof name);
    // A name too long for the buffer is cut without an error: eight bytes hold seven letters and
    // the terminator.
    EXPECT_EQ(device.GetName(name, sizeof name), kAudioNoError);
    EXPECT_STREQ(name, "aaaaaaa");
    EXPECT_EQ(device.CountChannels(), 2u);
    // The UID is not bound to the fixed buffer and keeps its last character.
    EXPECT_EQ(device.GetDeviceUID(), longName);
    EXPECT_EQ(device.format().sampleRate, 48000.0);

    // A failed query is an error, and the name is empty, never what the buffer held.
    AudioDevice gone;
    gone.Init(4711, false);
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(gone.GetName(name, sizeof name), kAudioHardwareBadDeviceError);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(gone.CountChannels(), 0u);
    EXPECT_TRUE(gone.GetDeviceUID().isNull());
    EXPECT_EQ(CountChannelsInOutputDevice(4711), 0u);
    AudioDevice none;
    none.Init(kAudioDeviceUnknown, true);
    EXPECT_EQ(none.GetName(name, sizeof name), kAudioHardwareBadDeviceError);
}

TEST_F(AudioDeviceListTest, WithoutAServerTheListIsEmpty)
{
    platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("none")));
    const AudioDeviceList list(false);
    EXPECT_TRUE(list.GetList().empty());
    EXPECT_EQ(list.getDefaultDeviceId(), kAudioDeviceUnknown);
    EXPECT_EQ(list.getFirstSupportedDeviceId(), kAudioDeviceUnknown);
    // A marker value: the failed query must leave the caller's variable as it was.
    quint32 source = 7;
    EXPECT_EQ(getDataSource(64, false, 0, &source), kAudioHardwareBadDeviceError);
    EXPECT_EQ(source, 7u);
}
