#pragma once

#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/SVUnitRenderDelegate.h"

#include <memory>

class QFMusicRenderDelegate;

// The audio system a player owns: its source is the player's unit, its
// destination the default system output; it passes what the destination
// plays on to a render delegate, starts in one call, and pauses and resumes
// the engine without touching the chain.
class QFMusicSystem : public QFDefaultAudioSystem, public SVUnitRenderDelegate
{
public:
    // On the default output, keeping every channel the source has; none without a unit.
    static std::unique_ptr<QFMusicSystem> withPlayerUnit(Unit source, EngineMaker maker = {});
    QFMusicSystem(Unit source, Unit destination, EngineMaker maker);
    ~QFMusicSystem() override;

    void setRenderDelegate(QFMusicRenderDelegate *delegate);
    QFMusicRenderDelegate *renderDelegate() const { return mRenderDelegate; }
    void set3DEffectDelegate(SVUnitRenderDelegate *delegate);
    void setSourceUnitDelegate(SVUnitRenderDelegate *delegate);
    bool isHeadphoneConnected() const { return mHeadphoneConnected; }
    void setIsHeadphoneConnected(bool connected) { mHeadphoneConnected = connected; }

    // True when the engine runs or has been prepared and started.
    bool start();
    void pause();
    void resume();
    void playbackInterupted();
    void playbackInteruptionResumed();

    void didRenderAudio(const platform::AudioBuffers &buffers, quint32 frames) override;
    void didUpdateSourceMode() override;
    void didPlaybackInteruptedDueToError() override;

private:
    bool mHeadphoneConnected = false;
    QFMusicRenderDelegate *mRenderDelegate = nullptr;
};
