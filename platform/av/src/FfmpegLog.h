#pragma once

#include <QLoggingCategory>

// What the media facility logs: FFmpeg's own messages (debug) and the
// choices it makes (an encoder other than the one asked for).
Q_DECLARE_LOGGING_CATEGORY(lcAv)

namespace platform::av {

// Sends FFmpeg's warnings and errors to the log category pixmosa.platform.av
// (as debug messages: a damaged file is a case the callers are told of through
// their errors) instead of standard error. Safe to call any number of times.
void routeFfmpegLog();

} // namespace platform::av
