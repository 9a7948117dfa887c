/*
 * Small helpers shared by the capture classes: key frame test, free disk space and error log.
 */
#include "QFCaptureKit/QFCaptureKitFunctions.h"

#include <QLoggingCategory>
#include <QStorageInfo>

namespace {
Q_LOGGING_CATEGORY(lcCaptureKit, "pixmosa.capturekit")
}

// Only an explicit false for dependence on others makes a key frame; missing attachments, or a
// value that is not a bool, do not.
bool isCMSampleBufferKeyFrame(const QFSampleBuffer *sample)
{
    if (!sample || sample->attachments.isEmpty())
        return false;
    const QVariant dependsOnOthers = sample->attachments.first().value(kQFSampleAttachmentDependsOnOthers);
    return dependsOnOthers.typeId() == QMetaType::Bool && !dependsOnOthers.toBool();
}

// No value means unknown, which callers must tell from zero bytes free.
std::optional<qint64> diskFreeSpace(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QStorageInfo volume(path);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    return volume.bytesAvailable();
}

void logError(const QString &message)
{
    qCCritical(lcCaptureKit).noquote() << message;
}

void LogError(const QString &message)
{
    logError(message);
}
