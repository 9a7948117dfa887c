#pragma once

#include "platform/foundation/LibrariesOpenedLater.h"

namespace platform {

// The signal-processing libraries of the audio units, each opened at the
// first call into it, not when the program starts: mapped, they cost the
// helper about 0.3 MiB of resident memory at rest, and a capture of a
// picture never runs a unit.

// libspeexdsp: the varispeed's and the pitch unit's resamplers.
const LibrariesOpenedLater &speexDspLibrary();

// libsoxr: the format converter's and the recorder's resamplers, and the
// head-related responses brought to the stream's rate.
const LibrariesOpenedLater &soxrLibrary();

// libmysofa: the 3D mixer's head-related responses.
const LibrariesOpenedLater &mysofaLibrary();

// FFTW3 in single precision: the pitch unit's, the 3D mixer's and
// RealFourierTransform's spectra.
const LibrariesOpenedLater &fftwLibrary();

// The functions of a library that render paths call, found ahead of the
// first render by the code that makes a unit's plans or resamplers: a render
// never waits for the loader's lock.
void findFftwRenderFunctions();
void findSoxrRenderFunctions();
void findSpeexDspRenderFunctions();

} // namespace platform
