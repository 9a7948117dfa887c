/*
 * Checks the two capture device back-ends from opposite ends: the null one has to answer each list
 * with an error, and the Qt one has to report just the inputs of a sound server started for the
 * test. The first test steers the shared object by environment variable and resets it before and
 * after. The second builds its back-end directly.
 */
#include "platform/devices/CaptureDevices.h"
#include "platform/devices/NullCaptureDevices.h"
#include "platform/devices/QtCaptureDevices.h"

#include "testsupport/PrivateSoundServer.h"

#include <gtest/gtest.h>

using platform::CaptureDevice;
using platform::CaptureDevices;

namespace platform {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// CaptureDevice. Without it, a failed comparison would show raw bytes.
void PrintTo(const CaptureDevice &device, std::ostream *out)
{
    *out << device.identifier.toStdString() << " \"" << device.name.toStdString() << "\"";
}

} // namespace platform

TEST(CaptureDevices, TheNullBackEndRefusesEveryListWithItsReason)
{
    qputenv("PIXMOSA_BACKEND_DEVICES", "null");
    CaptureDevices::setShared(nullptr);
    const CaptureDevices &devices = CaptureDevices::shared();
    EXPECT_EQ(devices.name(), platform::NullCaptureDevices(QString()).name());
    for (const auto &inputs : { devices.videoInputs(), devices.audioInputs() }) {
        ASSERT_FALSE(inputs);
        EXPECT_EQ(inputs.error().domain(), platform::kCaptureDevicesErrorDomain);
        EXPECT_EQ(inputs.error().code(), platform::kCaptureDevicesUnavailable);
        EXPECT_TRUE(inputs.error().localizedDescription().contains(QStringLiteral("PIXMOSA_BACKEND_DEVICES")))
            << qPrintable(inputs.error().localizedDescription());
    }
    CaptureDevices::setShared(nullptr);
}

TEST(CaptureDevices, QtMultimediaListsTheSoundInputsOfTheSoundServer)
{
    // The null source is the one input expected below; the sink is there because PulseAudio gives
    // each sink a monitor source.
    const PrivateSoundServer server(
        { QStringLiteral("module-null-source source_name=DeskMicrophone description=Desk"),
          QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    ASSERT_EQ(platform::QtCaptureDevices::unavailableReason(), QString());

    const platform::QtCaptureDevices devices;
    const auto inputs = devices.audioInputs();
    ASSERT_TRUE(inputs) << qPrintable(inputs.error().localizedDescription());
    // The monitor of the output is no input of its own.
    EXPECT_EQ(*inputs, (QList<CaptureDevice> { { QStringLiteral("DeskMicrophone"), QStringLiteral("Desk") } }));
}
