#pragma once

namespace platform::av {

// Sends FFmpeg's warnings and errors to the log category pixmosa.platform.av
// (as debug messages: a damaged file is a case the callers are told of through
// their errors) instead of standard error. Safe to call any number of times.
void routeFfmpegLog();

} // namespace platform::av
