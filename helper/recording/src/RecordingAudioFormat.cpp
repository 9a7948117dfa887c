/*
 * Picks the sample rate and channel count for recording an audio device, and turns that pair into
 * the settings of a movie's audio track.
 */
#include "RecordingAudioFormat.h"

#include "RecordingLog.h"

#include "QFCoreAudioKit/AudioDevice.h"

KLAudioInputRecorder::AudioSettings recordingAudioFormat(quint32 deviceId, bool isInput, int channelLimit)
{
    AudioDevice device;
    device.Init(deviceId, isInput);
    const int rate = int(device.format().sampleRate);
    int channels = int(device.CountChannels());
    // Only logged: the returned format then carries 0 channels.
    if (channels == 0)
        qCWarning(lcRecording) << "the device" << deviceId << "has no channels";
    if (channelLimit > 0)
        channels = std::min(channels, channelLimit);
    // Stays at 8000 when the device reports a lower rate than any in the list.
    int recorded = 8000;
    // Descending order makes the first fit the highest: 96000 gives 48000, 30000 gives 24000.
    for (const int aacRate : { 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000 }) {
        if (aacRate <= rate) {
            recorded = aacRate;
            break;
        }
    }
    return { recorded, channels };
}

// The bit rate counts at least one channel: 2 channels give 128000, 0 still gives 64000.
platform::AudioTrackSettings recordingTrack(const KLAudioInputRecorder::AudioSettings &format, const QString &title)
{
    // 64 kbit/s a channel: AAC's rate for speech and music alike.
    return { format.sampleRate, format.channels, 64000 * std::max(format.channels, 1), title };
}
