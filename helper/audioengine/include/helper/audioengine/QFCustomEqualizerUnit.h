#pragma once

#include "helper/audioengine/SonvexEqualizerEffect.h"

// The equalizer effect on the program's own equalizer unit ('aufx' 'qfeq'
// 'qfsv', "qfsv: SVCustomEQ"), which the audio unit factory makes; its band
// count is set as a parameter once it is loaded. Presets never reach it.
class QFCustomEqualizerUnit : public SonvexEqualizerEffect
{
public:
    static constexpr quint32 kNumberOfBandsParameter = 177621;
    static inline const QString kName = QStringLiteral("qfsv: SVCustomEQ");

    explicit QFCustomEqualizerUnit(qint64 unitType);

    void loadUnitIntoEngine(QFAudioEngine &engine, Completion completion) override;

protected:
    void qf_didChangeParameter(quint32) override {}
};
