#pragma once

#include <QLoggingCategory>

#include <cstdarg>

// What the media facility logs: FFmpeg's own messages (debug) and the
// choices it makes (an encoder other than the one asked for).
Q_DECLARE_LOGGING_CATEGORY(lcAv)

namespace platform::av {

// FFmpeg's log callback, set when its libraries are opened: sends its warnings
// and errors to the log category pixmosa.platform.av (as debug messages: a
// damaged file is a case the callers are told of through their errors)
// instead of standard error.
void forwardFfmpegLog(void *object, int level, const char *format, va_list arguments);

} // namespace platform::av
