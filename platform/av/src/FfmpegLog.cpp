#include "FfmpegLog.h"

#include <QLoggingCategory>

extern "C" {
#include <libavutil/log.h>
}

Q_LOGGING_CATEGORY(lcAv, "pixmosa.platform.av", QtInfoMsg)

namespace platform::av {

void forwardFfmpegLog(void *object, int level, const char *format, va_list arguments)
{
    if (level > AV_LOG_WARNING || !lcAv().isDebugEnabled())
        return;
    // FFmpeg writes one message in pieces; the prefix belongs to its first.
    thread_local int printPrefix = 1;
    char line[1024];
    av_log_format_line2(object, level, format, arguments, line, int(sizeof line), &printPrefix);
    qCDebug(lcAv, "%s", QByteArray(line).trimmed().constData());
}

} // namespace platform::av
