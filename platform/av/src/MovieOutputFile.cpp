/*
 * Writes a movie file for FFmpeg, whose output context hands its bytes to writePacket(). A plain
 * movie may go back through seek() and rewrite earlier bytes. A fragmented one passes through a
 * small box parser that writes each moof box under the name “free” until the mdat after it is
 * complete, so that a reader does not meet half a fragment. The first failure is kept in mFailure
 * and answers later writes. close() flushes, cuts a fragmented file back to its last whole part
 * and returns that failure.
 */
#include "MovieOutputFile.h"

#include "MovieErrors.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::av {

namespace {

constexpr int kBufferSize = 1 << 16;
// A box starts with a 32-bit size and a four-letter type; a size of 1 means that a 64-bit size
// follows, for 16 bytes in all.
constexpr qsizetype kHeaderSize = 8;
constexpr qsizetype kLargeHeaderSize = 16;

// Shared by the output files of the process, though each counts its own bytes against it; 0 sets
// no limit.
std::atomic<qint64> gWriteQuota = 0;

quint64 bigEndian(const char *bytes, int count)
{
    quint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | uchar(bytes[i]);
    return value;
}

// Where a context that reads the file back stands.
struct ReadBack
{
    int descriptor;
    int64_t position = 0;
};

int readBack(void *opaque, uint8_t *bytes, int size)
{
    auto *file = static_cast<ReadBack *>(opaque);
    ssize_t read = 0;
    do
        read = pread(file->descriptor, bytes, size_t(size), off_t(file->position));
    while (read < 0 && errno == EINTR);
    if (read < 0)
        return AVERROR(errno);
    // FFmpeg wants the end of the file as an error of its own, not as a count of zero.
    if (read == 0)
        return AVERROR_EOF;
    file->position += read;
    return int(read);
}

int64_t seekBack(void *opaque, int64_t offset, int whence)
{
    auto *file = static_cast<ReadBack *>(opaque);
    struct stat status
    {
    };
    // Asked afresh on each seek, as the file may have grown since the last one.
    if (fstat(file->descriptor, &status) != 0)
        return AVERROR(errno);
    // FFmpeg may mix this flag into `whence`; it has to go before the cases can match.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return int64_t(status.st_size);
    case SEEK_SET:
        file->position = offset;
        break;
    case SEEK_CUR:
        file->position += offset;
        break;
    case SEEK_END:
        file->position = int64_t(status.st_size) + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    return file->position;
}

} // namespace

MovieOutputFile::MovieOutputFile(QString path, int descriptor, bool fragmented)
    : mPath(std::move(path)), mDescriptor(descriptor), mFragmented(fragmented)
{
}

Result<std::unique_ptr<MovieOutputFile>> MovieOutputFile::create(const QString &path, bool fragmented)
{
    const QByteArray name = QFile::encodeName(path);
    // Empties a file that is already there. Reading is allowed as well because openReader() uses
    // the same descriptor.
    const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return movieError(errno == ENOSPC || errno == EDQUOT ? kMovieDiskFull : kMovieNotWritable, path,
                          QStringLiteral("cannot create the file: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    std::unique_ptr<MovieOutputFile> file(new MovieOutputFile(path, descriptor, fragmented));
    auto *buffer = static_cast<unsigned char *>(av_malloc(kBufferSize));
    file->mContext = buffer ? avio_alloc_context(buffer, kBufferSize, 1, file.get(), nullptr, &MovieOutputFile::writePacket,
                                                 fragmented ? nullptr : &MovieOutputFile::seek)
                            : nullptr;
    if (!file->mContext) {
        // The context did not take the buffer over; av_free() accepts null when the buffer itself
        // was what failed.
        av_free(buffer);
        return movieError(kMovieNotWritable, path, avErrorText(AVERROR(ENOMEM)));
    }
    // A fragmented movie is written forward only: nothing is rewritten.
    file->mContext->seekable = fragmented ? 0 : AVIO_SEEKABLE_NORMAL;
    return file;
}

MovieOutputFile::~MovieOutputFile()
{
    // Must come before the context is freed, since closing flushes what is still in its buffer.
    close().ignore("a writer let go unfinished; its caller removes the file");
    if (mContext) {
        // Freeing the context leaves its buffer behind. It is freed through the context because
        // FFmpeg may have replaced the one first given.
        av_freep(&mContext->buffer);
        avio_context_free(&mContext);
    }
}

int MovieOutputFile::openReader(AVIOContext **reader) const
{
    auto *buffer = static_cast<unsigned char *>(av_malloc(kBufferSize));
    // The reader borrows the descriptor and has a position of its own, so it can read only until
    // close(). closeReader() deletes this state.
    auto *position = new ReadBack { mDescriptor };
    *reader = buffer ? avio_alloc_context(buffer, kBufferSize, 0, position, &readBack, nullptr, &seekBack) : nullptr;
    if (*reader)
        return 0;
    av_free(buffer);
    delete position;
    return AVERROR(ENOMEM);
}

void MovieOutputFile::closeReader(AVIOContext *reader)
{
    if (!reader)
        return;
    delete static_cast<ReadBack *>(reader->opaque);
    av_freep(&reader->buffer);
    avio_context_free(&reader);
}

void MovieOutputFile::setWriteQuota(qint64 bytes)
{
    gWriteQuota = bytes;
}

qint64 MovieOutputFile::writeQuota()
{
    return gWriteQuota;
}

Error MovieOutputFile::close()
{
    // Already closed: a second call gives the same answer as the first.
    if (mDescriptor < 0)
        return mFailure;
    // Sends the buffered bytes through writePacket(), which still needs the open descriptor.
    if (mContext)
        avio_flush(mContext);
    // Drops a fragment that was not completed: with a moof begun at 5000 and bytes written up to
    // 7200, the file is cut to 5000.
    if (mFragmented && mSize > mWholeEnd && ftruncate(mDescriptor, mWholeEnd) != 0)
        fail(errno);
    if (::close(mDescriptor) != 0 && !mFailure)
        fail(errno);
    mDescriptor = -1;
    return mFailure;
}

int MovieOutputFile::writePacket(void *file, WrittenBytes bytes, int size)
{
    return static_cast<MovieOutputFile *>(file)->write(bytes, size);
}

int64_t MovieOutputFile::seek(void *file, int64_t offset, int whence)
{
    auto *self = static_cast<MovieOutputFile *>(file);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return self->mSize;
    case SEEK_SET:
        self->mPosition = offset;
        break;
    case SEEK_CUR:
        self->mPosition += offset;
        break;
    case SEEK_END:
        self->mPosition = self->mSize + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    return self->mPosition;
}

int MovieOutputFile::write(const uint8_t *bytes, int size)
{
    // After a failure nothing more is written, and FFmpeg gets a matching error each time.
    if (mFailure)
        return AVERROR(mFailure.code() == kMovieDiskFull ? ENOSPC : EIO);
    if (mFragmented)
        writeBoxes(bytes, size);
    else if (writeAt(mPosition, bytes, size_t(size)))
        mPosition += size;
    return mFailure ? AVERROR(mFailure.code() == kMovieDiskFull ? ENOSPC : EIO) : size;
}

// The bytes of one or more top-level boxes: each header is read whole before
// it is written, so that a fragment's box can go out under another name.
void MovieOutputFile::writeBoxes(const uint8_t *bytes, int size)
{
    qsizetype offset = 0;
    while (offset < size && !mFailure) {
        // Between boxes, or partway through a header: the bytes go to the header first.
        if (mBoxLeft == 0) {
            offset += takeHeader(bytes + offset, size - offset);
            continue;
        }
        // A negative count marks a box that runs to the end of the file, so it takes all there is.
        const qsizetype part = mBoxLeft < 0 ? size - offset : std::min<qsizetype>(size - offset, mBoxLeft);
        if (!writeAt(mPosition, bytes + offset, size_t(part)))
            return;
        mPosition += part;
        offset += part;
        // One packet may end this box and begin the next, in which case the loop goes on with a
        // header.
        if (mBoxLeft > 0 && (mBoxLeft -= part) == 0)
            endBox();
    }
}

// Takes bytes of the next box's header; once it is whole, writes it and
// starts the box. The bytes taken.
qsizetype MovieOutputFile::takeHeader(const uint8_t *bytes, qsizetype size)
{
    const qsizetype wanted = mHeader.size() >= kHeaderSize && bigEndian(mHeader.constData(), 4) == 1 ? kLargeHeaderSize : kHeaderSize;
    // A header can be split over packets: if one ends 3 bytes into it, those are kept and the next
    // call takes the other 5.
    const qsizetype taken = std::min(size, wanted - mHeader.size());
    mHeader.append(reinterpret_cast<const char *>(bytes), taken);
    // `wanted` was still 8 on this call; the next one sees the size of 1 and asks for 16.
    if (mHeader.size() == kHeaderSize && bigEndian(mHeader.constData(), 4) == 1)
        return taken; // a 64-bit size follows
    if (mHeader.size() == wanted)
        startBox();
    return taken;
}

void MovieOutputFile::startBox()
{
    const quint64 size32 = bigEndian(mHeader.constData(), 4);
    const quint64 size = size32 == 1 ? bigEndian(mHeader.constData() + 8, 8) : size32;
    mBoxType = mHeader.mid(4, 4);
    if (mBoxType == "moof") {
        // Remembers where the fragment starts, so that endBox() can put the true name back.
        mOpenFragment = mPosition;
        // Readers skip a box named “free”. The name is as long as the one it replaces, so sizes
        // and offsets stay right.
        mHeader.replace(4, 4, "free");
    }
    const QByteArray header = std::exchange(mHeader, {});
    if (!writeAt(mPosition, reinterpret_cast<const uint8_t *>(header.constData()), size_t(header.size())))
        return;
    mPosition += header.size();
    // The size counts the header: 108 with an 8-byte header leaves 100. A size of 0 stands for a
    // box that runs to the end of the file.
    mBoxLeft = size == 0 ? -1 : qint64(size) - header.size();
    // A box that is all header gets no bytes in writeBoxes() to end it, so it ends here.
    if (mBoxLeft <= 0 && size != 0)
        endBox();
}

void MovieOutputFile::endBox()
{
    mBoxLeft = 0;
    // Another box between the moof and its mdat does not complete the fragment.
    if (mOpenFragment >= 0 && mBoxType == "mdat") {
        // The fragment is whole: it shows from now on.
        if (!writeAt(mOpenFragment + 4, reinterpret_cast<const uint8_t *>("moof"), 4))
            return;
        mOpenFragment = -1;
    }
    // While a fragment is open the mark stays at its start, which is where close() would cut.
    if (mOpenFragment < 0)
        mWholeEnd = mPosition;
}

bool MovieOutputFile::writeAt(qint64 offset, const uint8_t *bytes, size_t size)
{
    const qint64 quota = gWriteQuota;
    size_t allowed = size;
    // With a quota of 1000 and 900 bytes written, a write of 300 puts out 100 and then fails like
    // a full disk. Rewritten bytes count again.
    if (quota > 0 && mWritten + qint64(size) > quota)
        allowed = size_t(std::max<qint64>(quota - mWritten, 0));
    size_t done = 0;
    while (done < allowed) {
        // pwrite() may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t written = pwrite(mDescriptor, bytes + done, allowed - done, off_t(offset + qint64(done)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno and would repeat forever, so it is treated as a
            // full disk.
            fail(written < 0 ? errno : ENOSPC);
            return false;
        }
        done += size_t(written);
    }
    mWritten += qint64(done);
    // Rewriting earlier bytes does not make the file longer, hence the maximum.
    mSize = std::max(mSize, offset + qint64(done));
    if (allowed < size) {
        fail(ENOSPC);
        return false;
    }
    return true;
}

void MovieOutputFile::fail(int error)
{
    // The first failure stands, so that later ones do not hide its cause.
    if (mFailure)
        return;
    const bool full = error == ENOSPC || error == EDQUOT;
    mFailure = movieError(full ? kMovieDiskFull : kMovieNotWritable, mPath, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace platform::av
