#pragma once

#include "platform/foundation/Error.h"

#include <QString>

namespace platform::av {

// The hidden file a render writes in place of its destination,
// ".<destination's name>.XXXXXX.partial" beside it, held under an exclusive
// lock for as long as this object lives. The lock goes with the process
// however it ends, so a file of that name that nobody holds is what a
// killed render left behind: a new one for the same destination removes
// those first. Files still held, and those of other destinations, stay.
class PartialMovieFile
{
public:
    static Result<PartialMovieFile> create(const QString &destination);

    PartialMovieFile(PartialMovieFile &&other) noexcept;
    PartialMovieFile &operator=(PartialMovieFile &&other) noexcept;
    PartialMovieFile(const PartialMovieFile &) = delete;
    PartialMovieFile &operator=(const PartialMovieFile &) = delete;
    // Lets go of the lock; the file stays where it is (renamed or removed by the render).
    ~PartialMovieFile();

    const QString &path() const { return mPath; }

private:
    PartialMovieFile(QString path, int descriptor);

    QString mPath;
    int mDescriptor = -1;
};

} // namespace platform::av
