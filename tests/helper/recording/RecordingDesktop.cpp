/*
 * Sets up the desktop that a recording test records, and the settings to record it with. The
 * constructor points the process at its own display and sound server before it makes the shared
 * sound server, the window and the tone. The device names in devicesOfTheMachine() and
 * recordingSettings() have to agree, as the settings find the sound by them.
 */
#include "RecordingDesktop.h"

#include "helper/recording/KLRecordingKeys.h"

#include "platform/capture/DisplayInfoRandr.h"
#include "platform/sound/PulseSoundServer.h"
#include "shared/defaults/KLPreferenceUtility.h"

namespace {

QStringList devicesOfTheMachine(bool withMicrophone)
{
    QStringList devices { QStringLiteral("module-null-sink sink_name=SonvexAudio rate=48000 channels=2 sink_properties=device.description=SonvexAudio") };
    if (withMicrophone)
        devices.append(QStringLiteral("module-sine-source source_name=Microphone rate=48000 frequency=880 source_properties=device.description=Microphone"));
    return devices;
}

} // namespace

RecordingDesktop::RecordingDesktop(bool withMicrophone)
    : mSound(devicesOfTheMachine(withMicrophone))
{
    // Leaves the desktop and the tone null, which isRunning() reports as false; setColour() and
    // computerSound() need it to be true.
    if (!mDisplay.isRunning() || !mSound.isRunning())
        return;
    mDisplayName = mDisplay.displayName();
    mDisplay.useAsDisplay();
    mSound.usePulseServer();
    platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
    // If the displays cannot be read the list is empty, and the settings then carry display id 0.
    mDisplays = platform::DisplayInfoRandr(mDisplayName).displays().valueOr({});
    mDesktop = std::make_unique<TestDesktop>(mDisplayName);
    TestDesktop::WindowSpec window;
    window.rect = kWindow;
    window.colour = 0xff000000;
    mWindow = mDesktop->createWindow(window);
    // The pointer away from the area.
    mDesktop->movePointer(QPoint(1000, 900));
    mDesktop->sync();
    mTone = std::make_unique<TonePlayer>(mSound.serverAddress(), QStringLiteral("SonvexAudio"), kComputerFrequency);
    // Taken after the player is made, so the wait is for sound from this moment on. Its outcome is
    // not kept: isRunning() asks the player again.
    const qint64 started = TonePlayer::steadyNanoseconds();
    TestDesktop::waitFor([this, started] { return mTone->isSoundingSince(started); });
}

RecordingDesktop::~RecordingDesktop()
{
    // The tone and the window's desktop go while the servers they use still run; mSound and
    // mDisplay end only after this body, as members.
    mTone.reset();
    mDesktop.reset();
    platform::SoundServer::setShared(nullptr);
}

QString RecordingDesktop::unavailableReason() const
{
    return PrivateSoundServer::isAvailable() ? QString() : QStringLiteral("no PulseAudio server program here");
}

bool RecordingDesktop::isRunning() const
{
    return mDesktop && mDesktop->isConnected() && mTone && mTone->isSoundingSince(0);
}

RecordingSetup recordingSettings(const QList<platform::Display> &displays, bool systemAudio)
{
    RecordingSetup setup;
    setup.displays = displays;
    setup.recordAreaInView = QRectF(RecordingDesktop::kWindow);
    setup.displayId = displays.isEmpty() ? 0 : displays.first().id;
    // The size of kWindow, so the picture keeps the area's proportions.
    setup.outputSize = QSize(320, 240);
    setup.framesPerSecond = 30;
    setup.videoCodec = KLPreferenceUtility::kVideoCodecH264;
    setup.capturesMouseCursor = false;
    // Named even for a desktop made without a microphone, since only the displays are known here.
    setup.microphoneUid = QStringLiteral("Microphone");
    setup.recordsComputerAudio = systemAudio;
    if (systemAudio)
        setup.computerAudioDeviceUid = QStringLiteral("SonvexAudio");
    return setup;
}

void RecordingDesktop::setColour(QRgb colour)
{
    mDesktop->setWindowColour(mWindow, colour);
}
