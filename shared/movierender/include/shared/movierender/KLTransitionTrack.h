#pragma once

#include "shared/movierender/KLInstructionTrack.h"

// One side of a transition: the clip that ends (alignment 1) or the one that
// begins (alignment 0); other alignments, and types above 12, draw nothing.
class KLTransitionTrack : public KLInstructionTrack
{
public:
    static constexpr quint64 kEndingSide = 1;
    static constexpr quint64 kBeginningSide = 0;

    enum Type : quint64 {
        kCrossDissolve = 0,
        kSlideUp = 1,
        kSlideDown = 2,
        kSlideLeft = 3,
        kSlideRight = 4,
        kPushUp = 5,
        kPushDown = 6,
        kPushLeft = 7,
        kPushRight = 8,
        kWipeUp = 9,
        kWipeDown = 10,
        kWipeLeft = 11,
        kWipeRight = 12,
    };

    quint64 alignmentType = 0;
    quint64 transitionType = 0;
};
