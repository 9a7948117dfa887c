/*
 * Writes an engine status as one warning line in the engine's log category, naming the calling
 * source file without directory or extension.
 */
#include "AudioEngineLog.h"

#include <QFileInfo>

Q_LOGGING_CATEGORY(lcAudioEngine, "pixmosa.helper.audioengine")

void logAudioSystemError(qint64 status, const char *file, int line)
{
    const QString source = QFileInfo(QString::fromUtf8(file)).completeBaseName();
    qCWarning(lcAudioEngine).noquote() << QString::asprintf("QFAudioSystem Error: %lld ->  %s:  %d", static_cast<long long>(status),
                                                            source.toUtf8().constData(), line);
}
