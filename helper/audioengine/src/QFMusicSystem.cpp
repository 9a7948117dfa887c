/*
 * Joins a source unit and an output unit into a music playback system and passes its events on to
 * one render delegate; without a delegate they are dropped. The system registers itself with the
 * destination unit only while a render delegate is set.
 */
#include "helper/audioengine/QFMusicSystem.h"

#include "helper/audioengine/QFMusicRenderDelegate.h"
#include "helper/audioengine/SonvexAudioFactory.h"

std::unique_ptr<QFMusicSystem> QFMusicSystem::withPlayerUnit(Unit source, EngineMaker maker)
{
    // Checked before the move, so a missing source yields null instead of a system without one.
    if (!source)
        return nullptr;
    auto system = std::make_unique<QFMusicSystem>(std::move(source), SonvexAudioFactory::defaultSystemUnit(), std::move(maker));
    system->setEnableOutputDeviceFormatBasedOptimization(false);
    return system;
}

// The engine is made at once.
QFMusicSystem::QFMusicSystem(Unit source, Unit destination, EngineMaker maker)
    : QFDefaultAudioSystem(std::move(source), std::move(destination), std::move(maker))
{
    createAudioEngine();
}

QFMusicSystem::~QFMusicSystem()
{
    // Withdraws the pointer given in setRenderDelegate(), so that the unit can't call into a
    // destroyed system.
    destinationUnit()->setDelegate(nullptr);
}

void QFMusicSystem::setRenderDelegate(QFMusicRenderDelegate *delegate)
{
    mRenderDelegate = delegate;
    destinationUnit()->setDelegate(delegate ? this : nullptr);
}

void QFMusicSystem::set3DEffectDelegate(SVUnitRenderDelegate *delegate)
{
    // Only the first effect that supports 3D gets the delegate; if there is none, nothing happens.
    for (const Unit &effect : effectUnits())
        if (effect->supports3D()) {
            effect->setDelegate(delegate);
            return;
        }
}

void QFMusicSystem::setSourceUnitDelegate(SVUnitRenderDelegate *delegate)
{
    sourceUnit()->setDelegate(delegate);
}

bool QFMusicSystem::start()
{
    QFAudioEngine *engine = audioEngine();
    if (!engine)
        return false;
    // An engine that already runs counts as a success and isn't prepared again.
    if (engine->isRunning())
        return true;
    if (engine->prepare() != 0)
        return false;
    return engine->startEngine() == 0;
}

void QFMusicSystem::pause()
{
    pausePlayback();
}

void QFMusicSystem::resume()
{
    resumePlayback();
}

void QFMusicSystem::playbackInterupted()
{
    // Paused first, so that the delegate finds playback already halted.
    pause();
    if (mRenderDelegate)
        mRenderDelegate->audioPlaybackDidInterupted();
}

// Doesn't restart playback by itself: after an interruption, resume() has to be called.
void QFMusicSystem::playbackInteruptionResumed()
{
    if (mRenderDelegate)
        mRenderDelegate->audioPlaybackDidInteruptionResumed();
}

void QFMusicSystem::didRenderAudio(const platform::AudioBuffers &buffers, quint32 frames)
{
    if (mRenderDelegate)
        mRenderDelegate->didPlayAudioData(buffers, frames);
}

void QFMusicSystem::didUpdateSourceMode()
{
    if (mRenderDelegate)
        mRenderDelegate->didUpdateSourceMode();
}

void QFMusicSystem::didPlaybackInteruptedDueToError()
{
    if (mRenderDelegate)
        mRenderDelegate->audioPlaybackDidInteruptedDuetoError();
}
