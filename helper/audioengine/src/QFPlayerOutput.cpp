/*
 * Reports the output unit's format with its sample rate fixed to kSampleRate.
 */
#include "helper/audioengine/QFPlayerOutput.h"

platform::AudioFormat QFPlayerOutput::supportedOutputFormat() const
{
    platform::AudioFormat format = QFOutputUnit::supportedOutputFormat();
    format.sampleRate = kSampleRate;
    return format;
}
