/*
 * Holds a hidden temporary file until it is renamed over the destination or removed. A non-empty
 * mTemporaryPath means this object owns a file to remove; commit, discard and moving away each
 * clear it, which keeps the destructor from touching a file that is no longer its own.
 */
#include "shared/jobs/KLJobOutputFile.h"

#include "KLJobsLog.h"
#include "shared/jobs/KLJob.h"

#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <utility>

namespace {
constexpr int kNameAttempts = 16;

// For "clip.mp4" and a random 0x1a2b the name is ".clip.mp4.1a2b.part", in the same folder.
QString temporaryPathBeside(const QFileInfo &destination)
{
    const QString tag = QString::number(QRandomGenerator::global()->generate(), 16);
    return destination.absoluteDir().filePath(QStringLiteral(".%1.%2.part").arg(destination.fileName(), tag));
}

platform::Error notMadeError(const QString &destination, const QString &reason)
{
    return platform::Error(kKLJobErrorDomain, kKLJobNotStarted,
                           { { platform::kLocalizedDescriptionKey,
                               QStringLiteral("No file could be written beside “%1”.").arg(QFileInfo(destination).fileName()) },
                             { platform::kLocalizedFailureReasonKey, reason },
                             { platform::kFilePathErrorKey, destination } });
}
} // namespace

KLJobOutputFile::KLJobOutputFile(QString destination, QString temporaryPath)
    : mDestination(std::move(destination)), mTemporaryPath(std::move(temporaryPath))
{
}

platform::Result<KLJobOutputFile> KLJobOutputFile::create(const QString &destination)
{
    const QFileInfo info(destination);
    // A path that ends in a slash has no file name.
    if (info.fileName().isEmpty())
        return notMadeError(destination, QStringLiteral("The destination has no file name."));
    QString reason;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = temporaryPathBeside(info);
        QFile file(path);
        // NewOnly never follows a link or takes over a file that is there.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return KLJobOutputFile(info.absoluteFilePath(), path);
        reason = file.errorString();
        // A name already taken shows as an open error, so another tag is tried while the folder
        // exists; other errors would only repeat.
        if (file.error() != QFileDevice::OpenError || !info.absoluteDir().exists())
            break;
    }
    return notMadeError(destination, reason);
}

// The source is left with empty paths, so its destructor removes nothing.
KLJobOutputFile::KLJobOutputFile(KLJobOutputFile &&other) noexcept
    : mDestination(std::exchange(other.mDestination, QString())), mTemporaryPath(std::exchange(other.mTemporaryPath, QString()))
{
}

KLJobOutputFile &KLJobOutputFile::operator=(KLJobOutputFile &&other) noexcept
{
    // Without this check a self-move would discard its own file.
    if (this != &other) {
        discard();
        mDestination = std::exchange(other.mDestination, QString());
        mTemporaryPath = std::exchange(other.mTemporaryPath, QString());
    }
    return *this;
}

KLJobOutputFile::~KLJobOutputFile()
{
    discard();
}

platform::Error KLJobOutputFile::commit()
{
    // Synced before the rename, or a power loss could leave the destination's name on incomplete
    // data.
    platform::Error error = platform::FileUtilities::syncFiles({ mTemporaryPath });
    if (!error)
        error = platform::FileUtilities::moveReplacing(mTemporaryPath, mDestination);
    if (error) {
        discard();
        return error;
    }
    // The file now lives under the destination's path; clearing this tells the destructor there is
    // nothing left to remove.
    mTemporaryPath.clear();
    return {};
}

void KLJobOutputFile::discard()
{
    if (mTemporaryPath.isEmpty())
        return;
    // A file that is already gone is no cause for a warning.
    if (QFile::exists(mTemporaryPath) && !QFile::remove(mTemporaryPath))
        qCWarning(lcJobs) << "The unfinished output" << mTemporaryPath << "could not be removed";
    // Cleared even when the removal failed, so it is tried and logged once.
    mTemporaryPath.clear();
}
