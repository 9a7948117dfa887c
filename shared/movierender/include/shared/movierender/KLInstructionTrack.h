#pragma once

#include "platform/av/MediaTimeRange.h"

#include <QtGlobal>

// What the compositor draws for one composition video track over a span of
// composition time. A plain track is the track's own frames; the kinds below
// move, fade, wipe or zoom them. Made by the instruction composer, then only
// read (on every rendering thread at once).
class KLInstructionTrack
{
public:
    virtual ~KLInstructionTrack() = default;

    // The composition video track whose frames the track concerns.
    qint32 baseSourceID = 0;
    platform::MediaTimeRange instructionRange;
};
