#pragma once

#include <QString>

extern "C" {
#include <libavcodec/codec_par.h>
}

namespace platform::av {

// The name a track's codec is shown by: "H.264", "MPEG-2", "AAC" and "IMA 4"
// for those; otherwise the four-character code the file gives it, or the
// codec's short name where the file has no such code.
QString codecName(const AVCodecParameters &parameters);

} // namespace platform::av
