/*
 * Switches dynamic gain reduction on whenever settings are applied, and scales each finished slice
 * by the consultant's pre-amplifier gain.
 */
#include "helper/audioengine/QFSourceUnit.h"

#include "helper/audioengine/QFQualityConsultant.h"

qint32 QFSourceUnit::applySettings()
{
    setEnableDynamicGainReduction(true);
    return SonvexEffect::applySettings();
}

qint32 QFSourceUnit::unloadSettings()
{
    SonvexEffect::unloadSettings();
    return 0;
}

qsizetype QFSourceUnit::numberFramesWithAudioBuffers(FadeBuffers &, int &, float &)
{
    // Supplies no frames and leaves the arguments untouched.
    return 0;
}

// After each slice, the pre-amplifier gain, unless a subclass applies it itself.
void QFSourceUnit::handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers)
{
    SonvexEffect::handleRenderCallback(phase, buffers);
    // Scaling waits for PostRender, so a slice is scaled once and not in both phases.
    if (phase != platform::RenderPhase::PostRender || !enableDynamicGainReduction() || isPaused() || handlesPreamp())
        return;
    // Without a consultant the slice keeps its level.
    if (const QFQualityConsultant *consultant = qualityConsultant())
        buffers.scale(consultant->preampGainFactor());
}
