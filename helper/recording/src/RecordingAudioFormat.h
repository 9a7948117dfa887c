#pragma once

#include "helper/recording/KLAudioInputRecorder.h"

// The format a device's sound is recorded in: the device's own, at a rate
// AAC takes (the highest of its rates up to both the device's and 48 kHz),
// with `channelLimit` channels at most (0: no limit).
KLAudioInputRecorder::AudioSettings recordingAudioFormat(quint32 deviceId, bool isInput, int channelLimit);

// The movie's AAC track for sound of that format.
platform::AudioTrackSettings recordingTrack(const KLAudioInputRecorder::AudioSettings &format, const QString &title);
