/*
 * Checks which sink is picked as the real output when the program's own virtual sink stands first
 * in the list.
 */
#include "SonvexAudio/QFDeviceSink.h"

#include <gtest/gtest.h>

using platform::MixerDevice;
using sonvexaudio::QFDeviceSink;

TEST(QFDeviceSink, TheRealOutputIsTheFirstBuiltInSinkElseTheFirstOther)
{
    const auto sink = [](const char *name, const char *bus, platform::SoundTransport transport = platform::SoundTransport::Unknown) {
        MixerDevice device;
        device.name = QString::fromUtf8(name);
        device.bus = QString::fromUtf8(bus);
        device.transport = transport;
        return device;
    };
    const MixerDevice sonvex = sink("SonvexAudio", "", platform::SoundTransport::Virtual);
    const MixerDevice usb = sink("Headset", "usb", platform::SoundTransport::Usb);
    // The transport stays unknown here, so it is the bus that marks this sink as built in. It wins
    // over the headset although it comes last.
    const MixerDevice pci = sink("Speakers", "pci");
    EXPECT_EQ(QFDeviceSink::firstRealOutput({ sonvex, usb, pci }), QStringLiteral("Speakers"));
    EXPECT_EQ(QFDeviceSink::firstRealOutput({ sonvex, usb }), QStringLiteral("Headset"));
    EXPECT_EQ(QFDeviceSink::firstRealOutput({ sonvex }), QString());
}
