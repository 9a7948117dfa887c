#pragma once

#include "helper/audioengine/QFOutputUnit.h"

// The destination of a file player: the output unit, with the chain at 44.1 kHz.
class QFPlayerOutput : public QFOutputUnit
{
public:
    static constexpr double kSampleRate = 44100.0;
    using QFOutputUnit::QFOutputUnit;
    platform::AudioFormat supportedOutputFormat() const override;
};
