#include "helper/audioengine/QFSourceUnit.h"

#include "helper/audioengine/QFQualityConsultant.h"

qint32 QFSourceUnit::applySettings()
{
    setEnableDynamicGainReduction(true);
    const qint32 status = SonvexEffect::applySettings();
    if (platform::AudioUnit *unit = nodeUnit())
        unit->setRenderNotification(
            [this](platform::RenderPhase phase, platform::AudioBuffers &buffers, qint64) { handleRenderCallback(phase, buffers); });
    return status;
}

qint32 QFSourceUnit::unloadSettings()
{
    SonvexEffect::unloadSettings();
    if (platform::AudioUnit *unit = nodeUnit())
        unit->setRenderNotification(nullptr);
    return 0;
}

qsizetype QFSourceUnit::numberFramesWithAudioBuffers(FadeBuffers &, int &, float &)
{
    return 0;
}

// After each slice, the pre-amplifier gain, unless a subclass applies it itself.
void QFSourceUnit::handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers)
{
    if (phase != platform::RenderPhase::PostRender || !enableDynamicGainReduction() || isPaused() || handlesPreamp())
        return;
    if (const QFQualityConsultant *consultant = qualityConsultant())
        buffers.scale(consultant->preampGainFactor());
}
