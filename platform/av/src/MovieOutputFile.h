#pragma once

#include "AvPointers.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform::av {

// The file a movie is written into, as FFmpeg's output (a custom AVIOContext
// over a file descriptor): writes that find the disk full (ENOSPC, EDQUOT)
// fail with kMovieDiskFull, other failures with kMovieNotWritable, and after
// the first nothing more is written.
//
// A fragmented file is written only forward (the muxer cannot seek back) and
// each fragment shows only once it is whole: its "moof" box goes out named
// "free", which every reader passes over, and is named "moof" again (four
// bytes, within one page) once the "mdat" box after it is written to its
// end. A file cut off at any byte therefore plays up to its last whole
// fragment; closing cuts off what a failure left unfinished.
//
// A file written in one piece may be read back while it is written, so that
// its index can be moved to the front at the end.
class MovieOutputFile
{
public:
    static Result<std::unique_ptr<MovieOutputFile>> create(const QString &path, bool fragmented);
    ~MovieOutputFile();
    MovieOutputFile(const MovieOutputFile &) = delete;
    MovieOutputFile &operator=(const MovieOutputFile &) = delete;

    AVIOContext *context() const { return mContext; }
    // A second context that reads the file back, for the muxer's last pass
    // that moves the index in front of the pictures and the sound; each one
    // opened is closed with closeReader().
    int openReader(AVIOContext **reader) const;
    static void closeReader(AVIOContext *reader);
    // The first write that failed; null while none did.
    const Error &failure() const { return mFailure; }
    // Writes out what the context holds and closes the file; the error of
    // the first write that failed, if one did.
    Error close();

    static void setWriteQuota(qint64 bytes);
    static qint64 writeQuota();

private:
#if LIBAVFORMAT_VERSION_MAJOR >= 61
    using WrittenBytes = const uint8_t *;
#else
    using WrittenBytes = uint8_t *;
#endif

    MovieOutputFile(QString path, int descriptor, bool fragmented);
    static int writePacket(void *file, WrittenBytes bytes, int size);
    static int64_t seek(void *file, int64_t offset, int whence);
    int write(const uint8_t *bytes, int size);
    void writeBoxes(const uint8_t *bytes, int size);
    qsizetype takeHeader(const uint8_t *bytes, qsizetype size);
    void startBox();
    void endBox();
    bool writeAt(qint64 offset, const uint8_t *bytes, size_t size);
    void fail(int error);

    QString mPath;
    int mDescriptor;
    const bool mFragmented;
    AVIOContext *mContext = nullptr;
    qint64 mPosition = 0;
    qint64 mSize = 0;
    qint64 mWritten = 0;
    Error mFailure;
    // The box being written: its header while it is incomplete, its type,
    // what is left of it (-1: it runs to the end of the file).
    QByteArray mHeader;
    QByteArray mBoxType;
    qint64 mBoxLeft = 0;
    // Where the unfinished fragment's box starts, -1 without one; where the
    // file ends once what is unfinished is cut off.
    qint64 mOpenFragment = -1;
    qint64 mWholeEnd = 0;
};

} // namespace platform::av
