#pragma once

#include "platform/foundation/Error.h"

#include <QString>

namespace platform::av {

// The hidden file a render writes in place of its destination,
// ".<destination's name>.XXXXXX.partial" beside it, made with the user's
// usual mode (0666 less the umask, which the finished movie keeps) and held
// under an exclusive lock for as long as this object lives. The lock goes
// with the process however it ends, so a file of that name that nobody
// holds is what a killed render left behind: a new one for the same
// destination removes those first, and removeAbandoned() removes every one
// wherever it was written. Files still held stay.
class PartialMovieFile
{
public:
    static Result<PartialMovieFile> create(const QString &destination);
    // Removes the partial files of the user's renders that nobody holds.
    static void removeAbandoned();

    PartialMovieFile(PartialMovieFile &&other) noexcept;
    PartialMovieFile &operator=(PartialMovieFile &&other) noexcept;
    PartialMovieFile(const PartialMovieFile &) = delete;
    PartialMovieFile &operator=(const PartialMovieFile &) = delete;
    // Lets go of the lock; the file stays where it is (renamed or removed by the render).
    ~PartialMovieFile();

    const QString &path() const { return mPath; }

private:
    PartialMovieFile(QString path, int descriptor, QString entry);
    void release();

    QString mPath;
    int mDescriptor = -1;
    QString mEntry; // its link in the list of files being written
};

} // namespace platform::av
