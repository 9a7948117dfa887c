#pragma once

#include "QFCoreAudioKit/QFAudioGraph.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
class AudioFileReader;
}

// The kit's preview lives apart from the audio engine's preview of the
// same name.
namespace qfcoreaudiokit {

// Plays a file once through a chain of kit units held in a graph: a file
// player unit first, any effects, an output last. The client's block hears
// how the preview ended, at most once a start: 1 when the file played to
// its end (on the player's reading thread), 2 when the client stopped it
// (on the client's thread). Built and driven on the client's thread.
class QFCOREAUDIOKIT_EXPORT QFAudioFilePreview
{
public:
    enum EQFPReviewState : qint32 {
        kNotStarted = 0,
        kStarted = 1,
        kStoppedByClient = 2,
    };
    using Completion = std::function<void(EQFPReviewState state)>;
    // What opening or scheduling a file that cannot be read answers.
    static constexpr platform::AudioStatus kFileNotReadable = -43;

    // Opens the file; only when it opened is the graph built on the chain,
    // wired, and the whole file scheduled on the chain's first unit.
    QFAudioFilePreview(const QString &file, std::vector<QFAudioUnit *> chain);
    ~QFAudioFilePreview();
    QFAudioFilePreview(const QFAudioFilePreview &) = delete;
    QFAudioFilePreview &operator=(const QFAudioFilePreview &) = delete;

    platform::AudioStatus loadAudioFile(const QString &file);
    // Schedules the whole file on the unit's file player, to start with the
    // next render; the first failing step ends it.
    platform::AudioStatus prepareFirstAudioUnit(QFAudioUnit *unit);
    platform::AudioStatus startPreview(Completion completion);
    void stopPreview();
    // Tells the block the state now and lets it go; nothing without one.
    void previewDidEnded();
    // The file player's region completion, with the preview as context.
    static void previewCompletionProc(void *context, platform::AudioStatus result);

    platform::AudioStatus lastStatus() const { return mLastStatus; }
    EQFPReviewState state() const { return mState; }
    QFAudioGraph *graph() const { return mGraph.get(); }

private:
    QString mFilePath;
    std::unique_ptr<platform::AudioFileReader> mAudioFile;
    platform::AudioStatus mLastStatus = 0;
    std::unique_ptr<QFAudioGraph> mGraph;
    std::atomic<EQFPReviewState> mState = kNotStarted;
    std::mutex mCompletionLock;
    Completion mCompletion;
};

} // namespace qfcoreaudiokit
