#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAudioEngine)

// "QFAudioSystem Error: <status> ->  <source file without extension>:  <line>".
void logAudioSystemError(qint64 status, const char *file, int line);
#define QF_LOG_AUDIO_STATUS(status) logAudioSystemError((status), __FILE__, __LINE__)
