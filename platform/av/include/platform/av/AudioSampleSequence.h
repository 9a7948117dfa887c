#pragma once

#include "platform/foundation/Error.h"

#include <vector>

namespace platform {

// The sound of an audio track in pieces one after another
// (MovieReader::soundFrom): interleaved float samples, every channel of one
// moment side by side. Used from one thread at a time.
class AudioSampleSequence
{
public:
    virtual ~AudioSampleSequence() = default;

    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // The next piece, a whole number of moments; empty after the last. Each
    // call has the reader's time budget.
    virtual Result<std::vector<float>> next() = 0;
};

} // namespace platform
