#pragma once

#include <QtGlobal>

#include <memory>

class SonvexEffect;
class QFDestinationUnit;
class QFSourceUnit;

// Makes the units players and audio systems ask for by kind or by type code.
class SonvexAudioFactory
{
public:
    // The destination on the default output device (type 1).
    static std::shared_ptr<QFDestinationUnit> defaultSystemUnit();
    // A source on a multichannel mixer.
    static std::shared_ptr<QFSourceUnit> defaultSourceUnit();
    // A destination pulled by its owner, for offline rendering.
    static std::shared_ptr<QFDestinationUnit> genericOutput();
    static std::shared_ptr<SonvexEffect> volumeBooster();
    static std::shared_ptr<SonvexEffect> pitchEffect();
    static std::shared_ptr<SonvexEffect> clarityEffect();
    static std::shared_ptr<SonvexEffect> limiterEffect();
    static std::shared_ptr<SonvexEffect> bandAdjustmentEffect();
    static std::shared_ptr<SonvexEffect> reverbEffect();
    static std::shared_ptr<SonvexEffect> ambienceEffect();
    static std::shared_ptr<SonvexEffect> drcUnit();
    static std::shared_ptr<SonvexEffect> spatialEffect();
    static std::shared_ptr<SonvexEffect> surroundUnit();
    // None for a code whose unit is not made by code.
    static std::shared_ptr<SonvexEffect> unitWithType(qint64 type);
};
