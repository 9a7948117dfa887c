/*
 * Captures sound from an input device through a HAL unit and hands the rendered buffers to an
 * observer. Preparing resolves the device, reads its facts, builds the unit and then subscribes to
 * device changes. Starting only attaches the observer and starts that unit, so preparing has to
 * come first. When the device's own rate changes, the same observer is asked to restart, since
 * nothing here rebuilds the unit by itself.
 */
#include "helper/audioengine/SonvexDeviceAudioInput.h"

#include "AudioEngineLog.h"
#include "QFCoreAudioKit/AudioDevice.h"
#include "QFCoreAudioKit/AudioDeviceList.h"
#include "helper/audioengine/QFAudioSystemError.h"
#include "helper/audioengine/SonvexAudioInputObserver.h"
#include "platform/sound/SoundServer.h"

namespace audiostatus = platform::audiostatus;

namespace {

// What the device list answers for a device that is not there.
constexpr qint32 kBadDevice = 560227702;

} // namespace

SonvexDeviceAudioInput::~SonvexDeviceAudioInput()
{
    destroy();
}

quint32 SonvexDeviceAudioInput::resolvedDevice() const
{
    // Zero means that no device was chosen. The default is then looked up in a freshly built list
    // on each call.
    if (mDevice != 0)
        return mDevice;
    AudioDeviceList inputs(true);
    inputs.BuildList();
    return inputs.getDefaultDeviceId();
}

// The sound server converts the device's rate to the one asked for, so the
// asked rate stands unless it is none.
qint32 SonvexDeviceAudioInput::prepareWithOutputSampleRate(double rate)
{
    AudioDevice facts;
    facts.Init(resolvedDevice(), true);
    const QString name = facts.GetDeviceUID();
    if (name.isEmpty() || facts.CountChannels() == 0) {
        QF_LOG_AUDIO_STATUS(kBadDevice);
        return kBadDevice;
    }
    mFormat = { rate > 0 ? rate : kFallbackSampleRate, int(facts.CountChannels()) };
    mBufferFrames = facts.bufferSizeFrames();
    // The device's own rate is kept, not the asked one, as the baseline for
    // checkInputSampleRateAndRestart. Asking a 44100 Hz device for 48000 therefore does not count
    // as a change.
    mPreviousInputSampleRate = facts.format().sampleRate;
    mUnit = std::make_unique<platform::HalInputUnit>();
    mUnit->setDevice(name, false);
    // The ring holds one second of sound, for example 48000 frames at 48000 Hz.
    mUnit->setRingFrames(qsizetype(mFormat.sampleRate));
    // mObserver is looked up at each call, so this handler can be installed before startAudio
    // supplies an observer.
    mUnit->setObserver([this](platform::AudioBuffers &buffers, qint64 sampleTime, qint64) {
        if (mObserver)
            mObserver->didRenderAudio(buffers, quint32(buffers.frames()), sampleTime);
    });
    mUnit->setFailureHandler([this](const platform::Error &error) {
        if (mFailureHandler)
            mFailureHandler(error);
    });
    qint32 status = mUnit->setOutputFormat(0, mFormat);
    if (!status)
        status = mUnit->initialize();
    if (status) {
        QF_LOG_AUDIO_STATUS(status);
        return status;
    }
    // Comes last, so a preparation that failed follows no device changes.
    addDeviceListeners();
    return audiostatus::kNoError;
}

platform::Error SonvexDeviceAudioInput::startAudio(SonvexAudioInputObserver *observer)
{
    mObserver = observer;
    if (!mUnit)
        return platform::Error::make(audioSystemErrorDomain(), audiostatus::kUninitialized, QStringLiteral("the input is not prepared"));
    // A running input is not started again, but by now it already reports to the new observer.
    return isRunning() ? platform::Error() : mUnit->start();
}

void SonvexDeviceAudioInput::stopAudio()
{
    if (isRunning())
        mUnit->stop();
}

void SonvexDeviceAudioInput::destroy()
{
    stopAudio();
    mDirectory.reset();
    mUnit.reset();
}

void SonvexDeviceAudioInput::addDeviceListeners()
{
    platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> directory = platform::SoundServer::shared().openDeviceDirectory();
    if (!directory) {
        // A missing directory does not fail the preparation; the input just gets no restart
        // requests.
        qCWarning(lcAudioEngine).noquote() << "The input's format changes are not followed:" << directory.error().localizedDescription();
        return;
    }
    mDirectory = std::move(directory).value();
    mDirectory->setEventHandler([this](const platform::SoundDeviceEvent &event) {
        if (event.kind == platform::SoundDeviceEvent::DeviceChanged)
            checkInputSampleRateAndRestart();
    });
}

void SonvexDeviceAudioInput::checkInputSampleRateAndRestart()
{
    AudioDevice facts;
    facts.Init(resolvedDevice(), true);
    const double rate = facts.format().sampleRate;
    // The event does not say what changed. An unknown rate or the remembered one asks for nothing,
    // while going from 44100 to 48000 asks for one restart.
    if (rate <= 0 || rate == mPreviousInputSampleRate)
        return;
    qCInfo(lcAudioEngine, "RestartingAudioProcessor due to audio property changes %d", 0);
    mPreviousInputSampleRate = rate;
    if (mObserver)
        mObserver->needsRestart();
}
