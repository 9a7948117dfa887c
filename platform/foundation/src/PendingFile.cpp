/*
 * Replaces a file in one step by way of a temporary file in the same folder. create() makes the
 * empty temporary file, and commit() syncs it and moves it over the destination once it has been
 * filled. A non-empty mTemporaryPath means that this object owns a file still to be removed;
 * commit(), discard() and moving from the object clear it, and the destructor discards what was
 * not committed.
 */
#include "platform/foundation/PendingFile.h"

#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <utility>

Q_LOGGING_CATEGORY(lcPendingFile, "pixmosa.platform.files")

namespace platform {

namespace {
constexpr int kNameAttempts = 16;

QString temporaryPathBeside(const QFileInfo &destination)
{
    // For "photo.png" and the tag 1f3a the name is ".photo.png.1f3a.part". Both parts go in with
    // one arg() call, so a "%2" within the file name is left alone.
    const QString tag = QString::number(QRandomGenerator::global()->generate(), 16);
    return destination.absoluteDir().filePath(QStringLiteral(".%1.%2.part").arg(destination.fileName(), tag));
}

Error notMadeError(const QString &destination, const QString &reason)
{
    return Error(kFileErrorDomain, FileUtilities::TemporaryItemError,
                 { { kLocalizedDescriptionKey,
                     QStringLiteral("No file could be written beside “%1”.").arg(QFileInfo(destination).fileName()) },
                   { kLocalizedFailureReasonKey, reason },
                   { kFilePathErrorKey, destination } });
}
} // namespace

PendingFile::PendingFile(QString destination, QString temporaryPath)
    : mDestination(std::move(destination)), mTemporaryPath(std::move(temporaryPath))
{
}

Result<PendingFile> PendingFile::create(const QString &destination)
{
    const QFileInfo info(destination);
    // A path that ends in a slash, such as "/tmp/", has no file name.
    if (info.fileName().isEmpty())
        return notMadeError(destination, QStringLiteral("The destination has no file name."));
    QString reason;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = temporaryPathBeside(info);
        QFile file(path);
        // NewOnly never follows a link or takes over a file that is there.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return PendingFile(info.absoluteFilePath(), path);
        reason = file.errorString();
        // An open error while the folder exists may be a name clash, so another tag is tried.
        // Other errors, or a missing folder, would fail for every name.
        if (file.error() != QFileDevice::OpenError || !info.absoluteDir().exists())
            break;
    }
    return notMadeError(destination, reason);
}

PendingFile::PendingFile(PendingFile &&other) noexcept
    : mDestination(std::exchange(other.mDestination, QString())), mTemporaryPath(std::exchange(other.mTemporaryPath, QString()))
{
}

PendingFile &PendingFile::operator=(PendingFile &&other) noexcept
{
    if (this != &other) {
        // The file owned so far is removed before the other one is taken over; without the self
        // check, a self-move would delete its own file.
        discard();
        mDestination = std::exchange(other.mDestination, QString());
        mTemporaryPath = std::exchange(other.mTemporaryPath, QString());
    }
    return *this;
}

PendingFile::~PendingFile()
{
    discard();
}

Error PendingFile::commit()
{
    Error error = FileUtilities::syncFiles({ mTemporaryPath });
    // A failed sync skips the move and so leaves the destination as it was.
    if (!error)
        error = FileUtilities::moveReplacing(mTemporaryPath, mDestination);
    if (error) {
        // The temporary file goes on failure too, so a commit cannot be tried again.
        discard();
        return error;
    }
    mTemporaryPath.clear();
    return {};
}

void PendingFile::discard()
{
    if (mTemporaryPath.isEmpty())
        return;
    if (QFile::exists(mTemporaryPath) && !QFile::remove(mTemporaryPath))
        qCWarning(lcPendingFile) << "The unfinished file" << mTemporaryPath << "could not be removed";
    // Cleared even when removal failed, so the destructor does not try and warn again.
    mTemporaryPath.clear();
}

} // namespace platform
