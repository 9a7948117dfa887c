#pragma once

#include "platform/sound/AudioOutput.h"

namespace platform {

// The output of a session in which no sound server answers: it asks its
// sources for nothing and has heard nothing.
class NullAudioOutput : public AudioOutput
{
public:
    explicit NullAudioOutput(QString reason) : mReason(std::move(reason)) {}

    bool isAvailable() const override { return false; }
    QString unavailableReason() const override;
    void addSource(AudioSource *) override {}
    void removeSource(AudioSource *) override {}
    qint64 playedFrames() const override { return 0; }

private:
    QString mReason;
};

} // namespace platform
