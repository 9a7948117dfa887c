#pragma once

#include "platform/av/AudioFileFormat.h"
#include "platform/foundation/Error.h"
#include "platform/sound/ChannelLabels.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// An audio file on disk opened for reading through FFmpeg: its format,
// channel labels, length, tags and cover art, and its sound as float frames
// (one buffer per channel) at the rate and channel count asked for, from any
// frame on. Channels are mixed by their layout, so a 5.1 file reaches a
// stereo or a 5.1 output each channel where it belongs. Damaged data is an
// error returned, never a crash. Used from one thread at a time.
class AudioFileReader
{
public:
    // A rate or channel count of 0: the file's own.
    static Result<std::unique_ptr<AudioFileReader>> open(const QString &path, double sampleRate = 0, int channels = 0);
    // Bytes of a stream read once, front to back, as they arrive: at most
    // `size` of them into `buffer` (it may wait for them); 0 at the end,
    // below 0 when reading is to stop.
    using ByteSource = std::function<int(quint8 *buffer, int size)>;
    // A stream from such a source, named `name` in errors; its length is
    // not known (0). Its format is found from its first bytes.
    static Result<std::unique_ptr<AudioFileReader>> openSource(ByteSource source, const QString &name, double sampleRate = 0,
                                                               int channels = 0);
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader &) = delete;
    AudioFileReader &operator=(const AudioFileReader &) = delete;

    double fileSampleRate() const;
    int fileChannels() const;
    // One label (channellabel) for each of the file's channels, in order.
    const std::vector<quint32> &channelLabels() const;
    // How the file stores its sound: the container a file of its name is
    // written in (else the one it was read from), its codec and sample format.
    AudioFileFormat fileFormat() const;
    // The file's length in its own frames.
    qint64 lengthFrames() const;
    // The container's and the track's tags, lower-case keys ("title", "artist").
    const QMap<QString, QString> &tags() const;
    // The picture the file carries as its cover, encoded as in the file; empty without one.
    const QByteArray &coverArt() const;

    // What read() delivers.
    double sampleRate() const;
    int channels() const;

    // The next read() starts at that frame of the file (its own rate).
    Error seek(qint64 fileFrame);
    // The source's next bytes follow a gap (a stream read on from elsewhere):
    // what was read ahead goes and decoding starts afresh there.
    void discontinue();
    // Where the audio data starts in the stream, in bytes, and the bits per
    // second the container or the codec tells (0 when neither does).
    qint64 dataOffset() const;
    qint64 bitRate() const;
    // The bytes of one frame of uncompressed audio; 0 for compressed audio.
    int blockAlign() const;
    // Up to `frames` frames into the buffers (channels() of them); fewer only
    // at the end of the file, 0 after it.
    Result<qsizetype> read(float *const *buffers, qsizetype frames);

private:
    struct Private;
    explicit AudioFileReader(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace platform
