// The functions of the signal-processing libraries the audio units call:
// forwarders to the libraries' own, each library opened at the first call
// into it (DspLibraries.h).

#include "DspLibraries.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <fftw3.h>
#include <mysofa.h>
#include <soxr.h>
#include <speex/speex_resampler.h>

namespace platform {

// The libraries' sonames.

const LibrariesOpenedLater &speexDspLibrary()
{
    // A local static is built at the first call, once even if several threads arrive together, and
    // every caller shares that one object. The number in the soname ties it to one binary
    // interface of the library.
    static const LibrariesOpenedLater library({ "libspeexdsp.so.1" });
    return library;
}

const LibrariesOpenedLater &soxrLibrary()
{
    static const LibrariesOpenedLater library({ "libsoxr.so.0" });
    return library;
}

const LibrariesOpenedLater &mysofaLibrary()
{
    static const LibrariesOpenedLater library({ "libmysofa.so.1" });
    return library;
}

const LibrariesOpenedLater &fftwLibrary()
{
    // The f marks the single-precision build, whose functions carry the fftwf_ prefix; the
    // double-precision library does not have them.
    static const LibrariesOpenedLater library({ "libfftw3f.so.3" });
    return library;
}

// BinauralConvolver's constructor calls this right after making its plans. Planning and freeing
// functions are left out, as they do not belong on a render path. A further FFTW function called
// while rendering belongs in this list too.
void findFftwRenderFunctions()
{
    PIXMOSA_FIND(fftwLibrary(), 0, fftwf_execute);
    PIXMOSA_FIND(fftwLibrary(), 0, fftwf_execute_dft_c2r);
    PIXMOSA_FIND(fftwLibrary(), 0, fftwf_execute_dft_r2c);
}

void findSoxrRenderFunctions()
{
    // Creating, deleting and the one-shot conversion are not looked up ahead, only the streaming
    // call.
    PIXMOSA_FIND(soxrLibrary(), 0, soxr_process);
}

// Covers changing the rate, resetting and skipping the leading zeros as well as processing; making
// and destroying a resampler stay outside.
void findSpeexDspRenderFunctions()
{
    PIXMOSA_FIND(speexDspLibrary(), 0, speex_resampler_get_input_latency);
    PIXMOSA_FIND(speexDspLibrary(), 0, speex_resampler_process_float);
    PIXMOSA_FIND(speexDspLibrary(), 0, speex_resampler_reset_mem);
    PIXMOSA_FIND(speexDspLibrary(), 0, speex_resampler_set_rate_frac);
    PIXMOSA_FIND(speexDspLibrary(), 0, speex_resampler_skip_zeros);
}

} // namespace platform

using platform::fftwLibrary;
using platform::mysofaLibrary;
using platform::soxrLibrary;
using platform::speexDspLibrary;

// These stand outside the namespace because they must bear the libraries' own global names, which
// is how ordinary calls elsewhere reach them. The using declarations above let the lines name each
// library without its namespace. The digit in the macro's name is the function's number of
// arguments: fftwf_plan_dft_r2c_1d takes size, input, output and flags, so it uses 4. Another
// library function that a unit calls needs a line of its own here.
PIXMOSA_FORWARD_1(fftwLibrary(), 0, fftwf_alloc_complex)
PIXMOSA_FORWARD_1(fftwLibrary(), 0, fftwf_alloc_real)
PIXMOSA_FORWARD_1(fftwLibrary(), 0, fftwf_destroy_plan)
PIXMOSA_FORWARD_1(fftwLibrary(), 0, fftwf_execute)
PIXMOSA_FORWARD_3(fftwLibrary(), 0, fftwf_execute_dft_c2r)
PIXMOSA_FORWARD_3(fftwLibrary(), 0, fftwf_execute_dft_r2c)
PIXMOSA_FORWARD_1(fftwLibrary(), 0, fftwf_free)
PIXMOSA_FORWARD_4(fftwLibrary(), 0, fftwf_plan_dft_c2r_1d)
PIXMOSA_FORWARD_4(fftwLibrary(), 0, fftwf_plan_dft_r2c_1d)

PIXMOSA_FORWARD_1(mysofaLibrary(), 0, mysofa_check)
PIXMOSA_FORWARD_1(mysofaLibrary(), 0, mysofa_close)
PIXMOSA_FORWARD_1(mysofaLibrary(), 0, mysofa_free)
PIXMOSA_FORWARD_8(mysofaLibrary(), 0, mysofa_getfilter_float)
PIXMOSA_FORWARD_2(mysofaLibrary(), 0, mysofa_load)
PIXMOSA_FORWARD_1(mysofaLibrary(), 0, mysofa_lookup_init)
PIXMOSA_FORWARD_1(mysofaLibrary(), 0, mysofa_loudness)
PIXMOSA_FORWARD_2(mysofaLibrary(), 0, mysofa_neighborhood_init)
PIXMOSA_FORWARD_1(mysofaLibrary(), 0, mysofa_s2c)
PIXMOSA_FORWARD_1(mysofaLibrary(), 0, mysofa_tocartesian)

PIXMOSA_FORWARD_7(soxrLibrary(), 0, soxr_create)
PIXMOSA_FORWARD_1(soxrLibrary(), 0, soxr_delete)
PIXMOSA_FORWARD_2(soxrLibrary(), 0, soxr_io_spec)
PIXMOSA_FORWARD_12(soxrLibrary(), 0, soxr_oneshot)
PIXMOSA_FORWARD_7(soxrLibrary(), 0, soxr_process)
PIXMOSA_FORWARD_2(soxrLibrary(), 0, soxr_quality_spec)

PIXMOSA_FORWARD_1(speexDspLibrary(), 0, speex_resampler_destroy)
PIXMOSA_FORWARD_1(speexDspLibrary(), 0, speex_resampler_get_input_latency)
PIXMOSA_FORWARD_5(speexDspLibrary(), 0, speex_resampler_init)
PIXMOSA_FORWARD_6(speexDspLibrary(), 0, speex_resampler_process_float)
PIXMOSA_FORWARD_1(speexDspLibrary(), 0, speex_resampler_reset_mem)
PIXMOSA_FORWARD_5(speexDspLibrary(), 0, speex_resampler_set_rate_frac)
PIXMOSA_FORWARD_1(speexDspLibrary(), 0, speex_resampler_skip_zeros)
