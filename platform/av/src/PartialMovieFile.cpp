#include "PartialMovieFile.h"

#include "MovieErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform::av {

namespace {

constexpr int kAttempts = 5;

int openForLock(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
}

// Takes the file's lock without waiting; false when another holds it.
bool lockAtOnce(int descriptor)
{
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

// Whether the locked file still has its name (a cleaner may have taken it
// between its making and its lock).
bool stillNamed(int descriptor)
{
    struct stat status
    {
    };
    return ::fstat(descriptor, &status) == 0 && status.st_nlink > 0;
}

// Removes the destination's hidden files that no render holds.
void removeAbandoned(const QFileInfo &destination)
{
    const QDir folder = destination.absoluteDir();
    const QString pattern = QStringLiteral(".%1.??????.partial").arg(destination.fileName());
    for (const QString &name : folder.entryList({ pattern }, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.filePath(name);
        const int descriptor = openForLock(path);
        if (descriptor < 0)
            continue;
        // Removed under its lock, so that no render takes it up meanwhile.
        if (lockAtOnce(descriptor))
            QFile::remove(path);
        ::close(descriptor);
    }
}

} // namespace

Result<PartialMovieFile> PartialMovieFile::create(const QString &destination)
{
    const QFileInfo info(destination);
    removeAbandoned(info);
    QString reason;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.partial").arg(info.fileName())));
        file.setAutoRemove(false);
        if (!file.open())
            return movieError(kMovieNotWritable, destination, file.errorString());
        const int descriptor = openForLock(file.fileName());
        if (descriptor >= 0 && lockAtOnce(descriptor) && stillNamed(descriptor))
            return PartialMovieFile(file.fileName(), descriptor);
        reason = QStringLiteral("another program took the file being written");
        if (descriptor >= 0)
            ::close(descriptor);
    }
    return movieError(kMovieNotWritable, destination, reason);
}

PartialMovieFile::PartialMovieFile(QString path, int descriptor)
    : mPath(std::move(path)), mDescriptor(descriptor)
{
}

PartialMovieFile::PartialMovieFile(PartialMovieFile &&other) noexcept
    : mPath(std::move(other.mPath)), mDescriptor(std::exchange(other.mDescriptor, -1))
{
}

PartialMovieFile &PartialMovieFile::operator=(PartialMovieFile &&other) noexcept
{
    if (this != &other) {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
        mPath = std::move(other.mPath);
        mDescriptor = std::exchange(other.mDescriptor, -1);
    }
    return *this;
}

PartialMovieFile::~PartialMovieFile()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

} // namespace platform::av
