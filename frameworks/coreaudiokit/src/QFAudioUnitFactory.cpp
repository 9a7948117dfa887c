/*
 * Maps fixed Core Audio component codes to two products: newly allocated QFAudioUnit objects, and
 * bare AudioComponentDescription values for classes that add components to a graph themselves.
 * Both routes end in kitComponentDescription, so the fields besides the three codes are set in one
 * place. QFFirstUnit, QFMixerUnit and the parallel play-through draw their processing units from
 * here. No state is kept, so calls can come in any order.
 */
#include "QFCoreAudioKit/QFAudioUnit.h"

using platform::fourCharCode;

namespace {

constexpr quint32 kSystem = fourCharCode("appl");
// The manufacturer is part of a component's identity, so the qfs1 to qfs4 subtypes are found only
// if their components are registered under this same code.
constexpr quint32 kOwn = fourCharCode("qfsv");

// The caller owns the result: each call allocates a new unit, which the parallel play-through, for
// one, puts into a smart pointer.
QFAudioUnit *makeUnit(const char *type, const char *subType, quint32 manufacturer)
{
    return new QFAudioUnit(kitComponentDescription(fourCharCode(type), fourCharCode(subType), manufacturer));
}

} // namespace

AudioComponentDescription kitComponentDescription(quint32 type, quint32 subType, quint32 manufacturer)
{
    // The order is that of the struct: type, subtype, manufacturer, flags, flags mask. The last
    // two are the same for all callers, so two descriptions differ only by their codes.
    return { type, subType, manufacturer, 0, 2 };
}

QFAudioUnit *getVarispeedUnit() { return makeUnit("aufc", "vari", kSystem); }
QFAudioUnit *getGenericOutputUnit() { return makeUnit("auou", "genr", kSystem); }
QFAudioUnit *getFilePlayerUnit() { return makeUnit("augn", "afpl", kSystem); }
QFAudioUnit *getAuFilter() { return makeUnit("aufx", "filt", kSystem); }
QFAudioUnit *getReverbUnit() { return makeUnit("aufx", "mrev", kSystem); }
QFAudioUnit *getEqualizerUnit() { return makeUnit("aufx", "greq", kSystem); }
QFAudioUnit *getLeftDataFilter() { return makeUnit("aufx", "qfs3", kOwn); }
QFAudioUnit *getRightDataFilter() { return makeUnit("aufx", "qfs4", kOwn); }
QFAudioUnit *getVolumeboosterAudioUnit() { return makeUnit("aufx", "qfs1", kOwn); }
// Has the same codes as getPhaseInvertComponentDescription, so both name one component.
QFAudioUnit *getCustomAudioUnit() { return makeUnit("aufx", "qfs2", kOwn); }
QFAudioUnit *getSplitter() { return makeUnit("aufc", "splt", kSystem); }
QFAudioUnit *getChannelMixer() { return makeUnit("aumx", "mcmx", kSystem); }
QFAudioUnit *getMixer() { return makeUnit("aumx", "smxr", kSystem); }
QFAudioUnit *get3DMixer() { return makeUnit("aumx", "3dmx", kSystem); }
QFAudioUnit *getMultibandCompressor() { return makeUnit("aufx", "mcmp", kSystem); }
QFAudioUnit *getLowPassFilter() { return makeUnit("aufx", "lpas", kSystem); }

// Several of these repeat codes from the unit getters above, such as vari, mcmp and splt. A
// changed code has to be changed in both places, or the unit and its description name different
// components.
AudioComponentDescription getVarispeedDescription() { return kitComponentDescription(fourCharCode("aufc"), fourCharCode("vari"), kSystem); }
AudioComponentDescription getDRCComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("dcmp"), kSystem); }
AudioComponentDescription getMultibandComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("mcmp"), kSystem); }
AudioComponentDescription getPhaseInvertComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("qfs2"), kOwn); }
AudioComponentDescription getLeftDataComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("qfs3"), kOwn); }
AudioComponentDescription getRightDataComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("qfs4"), kOwn); }
AudioComponentDescription getMultiChannelMixerComponentDescription() { return kitComponentDescription(fourCharCode("aumx"), fourCharCode("mcmx"), kSystem); }
AudioComponentDescription getStereoMixerComponentDescription() { return kitComponentDescription(fourCharCode("aumx"), fourCharCode("smxr"), kSystem); }
AudioComponentDescription getSplitterComponentDescription() { return kitComponentDescription(fourCharCode("aufc"), fourCharCode("splt"), kSystem); }
AudioComponentDescription getDelayComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("dely"), kSystem); }
AudioComponentDescription getGraphicEqualizerComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("greq"), kSystem); }
AudioComponentDescription getMatrixReverbComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("mrev"), kSystem); }
AudioComponentDescription getAuFilterComponentDescription() { return kitComponentDescription(fourCharCode("aufx"), fourCharCode("filt"), kSystem); }
