#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class AudioFileReader;

// An audio stream parsed and decoded while it downloads: the bytes given
// to it wait in a bounded ring, from which a thread of its own reads them
// into FFmpeg, and what that decodes is handed on as float frames (one
// buffer per channel) at the rate and channel count asked for. Data it
// cannot read ends the stream with an error, never a crash. Once ended, a
// stream read on takes a new reader. Whoever makes the frames handler wait
// ends its wait before the reader goes.
class AudioStreamReader
{
public:
    // On the reader's thread; it may wait, and answers false to stop reading.
    using FramesHandler = std::function<bool(const float *const *channels, qsizetype frames)>;
    // Once, on the reader's thread: no error when the stream was read to its end.
    using EndHandler = std::function<void(const Error &error)>;
    // What the reader found of the stream, once it has read its head.
    struct Description
    {
        double sampleRate = 0;
        int channels = 0;
        qint64 bitRate = 0;
        qint64 dataOffset = 0;
        int blockAlign = 0; // bytes of an uncompressed frame; 0 for compressed audio
    };
    using DescriptionHandler = std::function<void(const Description &description)>;

    AudioStreamReader(double sampleRate, int channels, qsizetype ringBytes, FramesHandler frames, EndHandler ended,
                      DescriptionHandler described = {});
    // Stops the reader's thread.
    ~AudioStreamReader();
    AudioStreamReader(const AudioStreamReader &) = delete;
    AudioStreamReader &operator=(const AudioStreamReader &) = delete;

    // From the download's thread: the bytes the ring took, fewer when it is full.
    qsizetype append(const char *bytes, qsizetype length);
    qsizetype freeBytes() const;
    // No more bytes come: the ring is read to its end.
    void finish();
    // The bytes appended from now on follow a gap (the stream read on from
    // elsewhere): what is waiting goes, and decoding starts afresh there.
    void discontinue();

private:
    int readBytes(quint8 *buffer, int size);
    void run();
    Error decode(AudioFileReader &reader);

    const double mSampleRate;
    const int mChannels;
    FramesHandler mFrames;
    EndHandler mEnded;
    DescriptionHandler mDescribed;

    mutable std::mutex mLock;
    std::condition_variable mChanged;
    QByteArray mRing; // the bytes waiting, at most its capacity
    qsizetype mCapacity = 0;
    bool mFinished = false;
    bool mStopping = false;
    quint64 mGap = 0;  // counts discontinue()
    quint64 mSeen = 0; // the gaps the reader's thread has taken in
    std::thread mThread;
};

} // namespace platform
