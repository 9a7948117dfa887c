#pragma once

#include "platform/audio/AudioUnit.h"

#include <memory>

namespace platform {

inline const QString kAudioUnitErrorDomain = QStringLiteral("pixmosa.platform.AudioUnit");
enum AudioUnitErrorCode : qint64 {
    kAudioUnitNotAvailable = 1, // no unit of that description is built
};

// Makes the unit a component description names: varispeed, format
// converter, splitter, merger, stereo and multichannel mixers, peak
// limiter, dynamics processor, audio file player, generic, default and HAL
// output. Any other
// description is kAudioUnitNotAvailable, naming it. The flags do not choose.
class AudioUnitFactory
{
public:
    static Result<std::unique_ptr<AudioUnit>> make(const AudioComponentDescription &description);
};

} // namespace platform
