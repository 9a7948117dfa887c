#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class AudioFileReader;
class AudioFileWriter;
class GenericOutputUnit;
} // namespace platform
class QFAudioEngine;
class SonvexEffect;

// Renders an audio file offline through a chain of effects into a new
// file of the same format, rate, channels and length: a varispeed reading the
// file, the effects in order, and a generic output pulled 512 frames at a
// time on the caller's thread. cancelProcessing() may come from another
// thread and ends the loop before its next block.
class QFAudioFileProcessor
{
public:
    static constexpr qsizetype kBlockFrames = 512;
    using Completion = std::function<void(qint32 status, const QString &outputFile)>;

    // The chain loaded, connected and fed from the input; the input's or the output's errors otherwise.
    static platform::Result<std::unique_ptr<QFAudioFileProcessor>> withInputFile(const QString &inputFile, const QString &outputFile,
                                                                                 const QList<std::shared_ptr<SonvexEffect>> &effects);
    ~QFAudioFileProcessor();
    QFAudioFileProcessor(const QFAudioFileProcessor &) = delete;
    QFAudioFileProcessor &operator=(const QFAudioFileProcessor &) = delete;

    // Renders the whole file; the completion hears 0 (also after a cancel),
    // a render's status, or a write's failure, with the output file's path.
    void startProcessing(const Completion &completion);
    void cancelProcessing() { mStop.store(true, std::memory_order_relaxed); }
    bool shouldStopFileProcessing() const { return mStop.load(std::memory_order_relaxed); }
    // The framing units around the effects: a varispeed first, a generic output last.
    static QList<std::shared_ptr<SonvexEffect>> fileProcessingEffectsList(const QList<std::shared_ptr<SonvexEffect>> &effects);
    // What the completion hears when the new file could not be written whole.
    static constexpr qint32 kWriteFailed = -1;

private:
    QFAudioFileProcessor() = default;
    platform::Error setupGraph();
    // The file's next frames; once it is read through, silence, which the
    // chain's tail and the varispeed's look-ahead are fed with.
    qint32 readInput(float *const *buffers, qsizetype frames);

    std::unique_ptr<platform::AudioFileReader> mInput;
    std::unique_ptr<platform::AudioFileWriter> mOutput;
    std::unique_ptr<QFAudioEngine> mEngine;
    QList<std::shared_ptr<SonvexEffect>> mEffects;
    platform::GenericOutputUnit *mEnd = nullptr;
    std::atomic<bool> mStop = false;
};
