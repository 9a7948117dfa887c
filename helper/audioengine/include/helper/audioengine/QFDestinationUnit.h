#pragma once

#include "helper/audioengine/QFSourceUnit.h"
#include "platform/audio/WaveFileRecorder.h"

#include <QString>

#include <atomic>
#include <memory>

// The last unit of a chain: silences runaway output, tells its render
// delegate every slice it plays, runs the fade-in that blends the source's
// cached data into the output after a switch, and records its output to a
// WAVE file on request.
class QFDestinationUnit : public SonvexEffect
{
public:
    // The rate a recording is written at, whatever the output's own.
    static constexpr double kRecordingSampleRate = 44100;
    // Samples beyond this are runaway output.
    static constexpr float kClipLimit = 500.0f;

    QFDestinationUnit() = default;
    explicit QFDestinationUnit(const platform::AudioComponentDescription &description) : SonvexEffect(description) {}
    explicit QFDestinationUnit(qint64 unitType) : SonvexEffect(unitType) {}
    ~QFDestinationUnit() override;

    qint32 applySettings() override;
    qint32 unloadSettings() override;
    void startFading() override { mFadeInScale.store(0.0f, std::memory_order_relaxed); }

    // Kept by the audio system, which owns both units.
    void setSourceUnit(QFSourceUnit *source) { mSourceUnit = source; }
    QFSourceUnit *sourceUnit() const { return mSourceUnit; }
    double playbackSampleRate() const { return supportedOutputFormat().sampleRate; }

    // Silences each buffer the limit had to clip (or that holds a NaN);
    // true when the last buffer ran away.
    static bool checkforClip(platform::AudioBuffers &buffers);
    // One fade step, on the render thread; false once the fade has ended.
    bool applyFadeToAudioBuffer(platform::RenderPhase phase, platform::AudioBuffers &buffers);

    // Records what the unit plays into `path` less its extension, ".wav",
    // or the first of "<path less extension>0.wav", "…1.wav" … not taken; a
    // recording running is ended first. Answers the file's path.
    platform::Result<QString> beginRecording(const QString &path);
    platform::Error endRecording();
    // The next file name a recording for `path` takes.
    static QString recordingPathFor(const QString &path);

protected:
    void handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers) override;

private:
    void record(const platform::AudioBuffers &buffers);

    QFSourceUnit *mSourceUnit = nullptr;
    std::atomic<float> mFadeInScale = 1.0f;
    QFSourceUnit::FadeBuffers mFadeBuffers {};
    std::unique_ptr<platform::WaveFileRecorder> mRecorder;
    // The render thread's view of the recorder, and whether it uses it now.
    std::atomic<platform::WaveFileRecorder *> mRenderRecorder = nullptr;
    std::atomic<bool> mRecorderInUse = false;
};
