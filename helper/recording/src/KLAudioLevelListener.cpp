/*
 * Measures the sound level of one capture device, channel by channel. listenForDevice opens a
 * stream whose buffers go to updateLevels, which reduces each one to a peak and an average per
 * channel, and the getters hand out copies of the latest result. mMutex guards mLevels, which the
 * stream's callback replaces while others read it.
 */
#include "helper/recording/KLAudioLevelListener.h"

#include "RecordingLog.h"

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "platform/sound/SoundServer.h"

#include <cmath>

KLAudioLevelListener::~KLAudioLevelListener()
{
    // The callback writes to mLevels through this, so the stream goes while the members still
    // exist.
    mStream.reset();
}

bool KLAudioLevelListener::listenForDevice(quint32 device)
{
    mStream.reset();
    const QString uid = AudioDeviceList(true).getDeviceUIDForDeviceWithId(device);
    if (uid.isEmpty())
        return false;
    platform::SoundCaptureSettings settings;
    settings.device = uid;
    settings.sampleRate = kSampleRate;
    settings.streamName = QStringLiteral("Pixmosa level meter");
    auto stream = platform::SoundServer::shared().openCaptureStream(
        settings, [this](const platform::SoundBuffer &buffer) { updateLevels(buffer); },
        [](const platform::Error &error) { qCInfo(lcRecording).noquote() << "the level meter stopped:" << error.localizedDescription(); });
    if (!stream) {
        qCInfo(lcRecording).noquote() << "no level meter on" << uid << ":" << stream.error().localizedDescription();
        return false;
    }
    mStream = std::move(stream).value();
    const QMutexLocker lock(&mMutex);
    // One default level for each channel, so numberOfChannels answers before the first buffer
    // arrives.
    mLevels = QList<Level>(mStream->channels());
    return true;
}

void KLAudioLevelListener::stopListening(const std::function<void()> &ended)
{
    pause();
    if (ended)
        ended();
}

void KLAudioLevelListener::pause()
{
    // Clearing the levels first would let a buffer that arrives in between fill them again.
    mStream.reset();
    const QMutexLocker lock(&mMutex);
    mLevels.clear();
}

bool KLAudioLevelListener::isListening() const
{
    return mStream != nullptr;
}

int KLAudioLevelListener::numberOfChannels() const
{
    const QMutexLocker lock(&mMutex);
    return int(mLevels.size());
}

QList<KLAudioLevelListener::Level> KLAudioLevelListener::levels() const
{
    const QMutexLocker lock(&mMutex);
    return mLevels;
}

KLAudioLevelListener::Level KLAudioLevelListener::level(int channel) const
{
    const QMutexLocker lock(&mMutex);
    // After pause the list is empty, so any channel gives the default level.
    return channel >= 0 && channel < mLevels.size() ? mLevels.at(channel) : Level {};
}

void KLAudioLevelListener::updateLevels(const platform::SoundBuffer &buffer)
{
    const qsizetype frames = buffer.frames();
    // An empty buffer keeps the previous levels and would otherwise divide by zero below.
    if (frames == 0)
        return;
    QList<Level> levels(buffer.channels);
    QList<double> squares(buffer.channels);
    for (qsizetype frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < buffer.channels; ++channel) {
            // Samples are interleaved: with two channels, frame 3 of channel 1 is at index 3 * 2 +
            // 1 = 7.
            const float sample = std::abs(buffer.samples[size_t(frame * buffer.channels + channel)]);
            levels[channel].peakPower = std::max(levels[channel].peakPower, std::min(sample, 1.0f));
            // The average is a root mean square: samples 0.6 and -0.8 sum to 0.36 + 0.64 = 1.0,
            // which over two frames gives sqrt(0.5), about 0.71, beside a peak of 0.8.
            squares[channel] += double(sample) * sample;
        }
    }
    for (int channel = 0; channel < buffer.channels; ++channel)
        levels[channel].averagePower = float(std::min(1.0, std::sqrt(squares[channel] / double(frames))));
    // The sums ran on local lists, so readers wait only for this move.
    const QMutexLocker lock(&mMutex);
    mLevels = std::move(levels);
}
