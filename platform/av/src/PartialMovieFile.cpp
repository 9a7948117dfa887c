#include "PartialMovieFile.h"

#include "MovieErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform::av {

namespace {

constexpr int kAttempts = 5;
constexpr int kNameLetters = 6;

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

bool isPartialName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[A-Za-z0-9]{%1}\\.partial$").arg(kNameLetters));
    return pattern.match(name).hasMatch();
}

enum class Removal {
    Removed, // it was abandoned, or is gone already
    Held,    // a render is writing it
};

// Removes the file at `path` unless a render holds it: under its lock, so
// that no render takes it up meanwhile.
Removal removeUnlessHeld(const QString &path)
{
    const int descriptor = openForLock(path);
    if (descriptor < 0)
        return errno == ENOENT ? Removal::Removed : Removal::Held;
    const bool abandoned = lockAtOnce(descriptor);
    if (abandoned)
        QFile::remove(path);
    ::close(descriptor);
    return abandoned ? Removal::Removed : Removal::Held;
}

// Removes the destination's hidden files that no render holds.
void removeAbandonedBeside(const QFileInfo &destination)
{
    const QDir folder = destination.absoluteDir();
    const QString pattern = QStringLiteral(".%1.??????.partial").arg(destination.fileName());
    for (const QString &name : folder.entryList({ pattern }, QDir::Files | QDir::Hidden | QDir::System))
        removeUnlessHeld(folder.filePath(name));
}

QString randomLetters(int count)
{
    static const QLatin1StringView letters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString made;
    for (int i = 0; i < count; ++i)
        made.append(letters.at(QRandomGenerator::global()->bounded(int(letters.size()))));
    return made;
}

// Where each partial file being written has an entry (a symbolic link to
// it), so that one a killed render left is found wherever it was written.
QDir registry()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pixmosa/PartialMovies");
    QDir().mkpath(path);
    return QDir(path);
}

// A link to `path` in the registry; empty when none could be made (the file
// is then found only by the next render to its destination).
QString registerFile(const QString &path)
{
    const QDir folder = registry();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString entry = folder.filePath(randomLetters(16));
        if (QFile::link(path, entry))
            return entry;
    }
    return {};
}

} // namespace

Result<PartialMovieFile> PartialMovieFile::create(const QString &destination)
{
    const QFileInfo info(destination);
    removeAbandonedBeside(info);
    QString reason;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = info.absoluteDir().filePath(QStringLiteral(".%1.%2.partial").arg(info.fileName(), randomLetters(kNameLetters)));
        // Made as any file of the user's is: 0666 less the umask.
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return movieError(errno == ENOSPC || errno == EDQUOT ? kMovieDiskFull : kMovieNotWritable, destination,
                              QString::fromLocal8Bit(std::strerror(errno)));
        if (lockAtOnce(descriptor) && stillNamed(descriptor))
            return PartialMovieFile(path, descriptor, registerFile(path));
        reason = QStringLiteral("another program took the file being written");
        ::close(descriptor);
    }
    return movieError(kMovieNotWritable, destination, reason.isEmpty() ? QStringLiteral("no free name for the file being written") : reason);
}

void PartialMovieFile::removeAbandoned()
{
    const QDir folder = registry();
    for (const QFileInfo &entry : folder.entryInfoList(QDir::System | QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = entry.symLinkTarget();
        // Only what a render made is removed, whatever the entry names.
        if (!entry.isSymLink() || !isPartialName(QFileInfo(target).fileName())) {
            QFile::remove(entry.filePath());
            continue;
        }
        if (removeUnlessHeld(target) == Removal::Removed)
            QFile::remove(entry.filePath());
    }
}

PartialMovieFile::PartialMovieFile(QString path, int descriptor, QString entry)
    : mPath(std::move(path)), mDescriptor(descriptor), mEntry(std::move(entry))
{
}

PartialMovieFile::PartialMovieFile(PartialMovieFile &&other) noexcept
    : mPath(std::move(other.mPath)), mDescriptor(std::exchange(other.mDescriptor, -1)), mEntry(std::exchange(other.mEntry, {}))
{
}

PartialMovieFile &PartialMovieFile::operator=(PartialMovieFile &&other) noexcept
{
    if (this != &other) {
        release();
        mPath = std::move(other.mPath);
        mDescriptor = std::exchange(other.mDescriptor, -1);
        mEntry = std::exchange(other.mEntry, {});
    }
    return *this;
}

PartialMovieFile::~PartialMovieFile()
{
    release();
}

void PartialMovieFile::release()
{
    if (!mEntry.isEmpty())
        QFile::remove(mEntry);
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    mEntry.clear();
}

} // namespace platform::av
