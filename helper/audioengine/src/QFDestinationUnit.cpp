#include "helper/audioengine/QFDestinationUnit.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/SVUnitRenderDelegate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// The labels of the fade's six channels, in the order of its buffer table.
constexpr std::array<quint32, 6> kFadeLabels = { 1, 2, 5, 6, 3, 4 };
constexpr float kFadeStep = 0.032f;
constexpr float kFadeOutputShare = 0.93f;

struct SampleRange
{
    float smallest = 0;
    float largest = 0;
};

// The smallest and the largest sample, both NaN when there is one.
SampleRange sampleRangeOf(const float *samples, qsizetype frames)
{
    if (frames == 0)
        return {};
    SampleRange range { INFINITY, -INFINITY };
    bool nan = false;
    for (qsizetype i = 0; i < frames; ++i) {
        range.smallest = samples[i] < range.smallest ? samples[i] : range.smallest;
        range.largest = range.largest < samples[i] ? samples[i] : range.largest;
        nan |= samples[i] != samples[i];
    }
    return nan ? SampleRange { NAN, NAN } : range;
}

} // namespace

QFDestinationUnit::~QFDestinationUnit()
{
    static_cast<void>(endRecording());
}

qint32 QFDestinationUnit::applySettings()
{
    const qint32 status = SonvexEffect::applySettings();
    mFadeInScale.store(0.0f, std::memory_order_relaxed);
    return status;
}

qint32 QFDestinationUnit::unloadSettings()
{
    const qint32 status = SonvexEffect::unloadSettings();
    static_cast<void>(endRecording());
    return status;
}

void QFDestinationUnit::handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers)
{
    SonvexEffect::handleRenderCallback(phase, buffers);
    if (phase != platform::RenderPhase::PostRender)
        return;
    record(buffers);
    if (isMute() || isPaused())
        return;
    const bool ranAway = checkforClip(buffers);
    SVUnitRenderDelegate *target = delegate();
    if (!target)
        return;
    if (ranAway)
        target->didPlaybackInteruptedDueToError();
    target->didRenderAudio(buffers, quint32(buffers.frames()));
}

// Each channel is read once; only one that holds samples beyond the limit is written.
bool QFDestinationUnit::checkforClip(platform::AudioBuffers &buffers)
{
    float last = 0;
    const qsizetype frames = buffers.frames();
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        float *samples = buffers.channel(channel);
        const SampleRange range = sampleRangeOf(samples, frames);
        // Clamping keeps the order of the samples: the largest is the largest clamped.
        const float after = frames ? std::clamp(range.largest, -kClipLimit, kClipLimit) : 0.0f;
        if (range.largest != after || std::isnan(range.largest))
            std::fill(samples, samples + frames, 0.0f);
        else if (range.smallest < -kClipLimit)
            std::transform(samples, samples + frames, samples, [](float sample) { return std::max(sample, -kClipLimit); });
        last = after;
    }
    return std::isnan(last) || last >= kClipLimit;
}

bool QFDestinationUnit::applyFadeToAudioBuffer(platform::RenderPhase phase, platform::AudioBuffers &buffers)
{
    const float scale = mFadeInScale.load(std::memory_order_relaxed);
    if (!(scale < 1.0f)) {
        if (mSourceUnit)
            mSourceUnit->stopFading();
        return false;
    }
    if (phase == platform::RenderPhase::PostRender && mSourceUnit) {
        mFadeBuffers.fill(nullptr);
        int count = buffers.channels();
        float multiple = 1.0f;
        if (mSourceUnit->numberFramesWithAudioBuffers(mFadeBuffers, count, multiple) == buffers.frames()) {
            const float outputShare = scale * kFadeOutputShare;
            const float sourceShare = (1.0f - scale) * multiple;
            for (int channel = 0; channel < std::min(count, buffers.channels()); ++channel) {
                float *samples = buffers.channel(channel);
                const auto slot = std::find_if(kFadeLabels.begin(), kFadeLabels.end(),
                                               [&](quint32 label) { return channelIndexOfLabel(label) == channel; });
                const float *cached = slot == kFadeLabels.end() ? nullptr : mFadeBuffers[size_t(slot - kFadeLabels.begin())];
                for (qsizetype i = 0; i < buffers.frames(); ++i)
                    samples[i] = samples[i] * outputShare + (cached ? cached[i] * sourceShare : 0.0f);
            }
        }
    }
    mFadeInScale.store(scale + kFadeStep, std::memory_order_relaxed);
    return true;
}

QString QFDestinationUnit::recordingPathFor(const QString &path)
{
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName());
    QString candidate = stem + QStringLiteral(".wav");
    for (int counter = 0; QFileInfo::exists(candidate); ++counter)
        candidate = QStringLiteral("%1%2.wav").arg(stem).arg(counter);
    return candidate;
}

platform::Result<QString> QFDestinationUnit::beginRecording(const QString &path)
{
    static_cast<void>(endRecording());
    const platform::AudioFormat format = supportedOutputFormat();
    const QString file = recordingPathFor(path);
    platform::Result<std::unique_ptr<platform::WaveFileRecorder>> recorder
        = platform::WaveFileRecorder::create(file, format.channels, format.sampleRate, kRecordingSampleRate);
    if (!recorder) {
        qCWarning(lcAudioEngine).noquote() << "The output is not recorded:" << recorder.error().localizedDescription();
        return recorder.error();
    }
    mRecorder = std::move(recorder).value();
    mRenderRecorder.store(mRecorder.get());
    return file;
}

// The render thread lets go of the recorder before it is finished.
platform::Error QFDestinationUnit::endRecording()
{
    if (!mRecorder)
        return {};
    mRenderRecorder.store(nullptr);
    while (mRecorderInUse.load())
        std::this_thread::yield();
    const platform::Error error = mRecorder->finish();
    if (mRecorder->droppedFrames())
        qCWarning(lcAudioEngine) << "The recording missed" << mRecorder->droppedFrames() << "frames the disk was too slow for";
    mRecorder.reset();
    return error;
}

void QFDestinationUnit::record(const platform::AudioBuffers &buffers)
{
    mRecorderInUse.store(true);
    if (platform::WaveFileRecorder *recorder = mRenderRecorder.load())
        recorder->write(buffers);
    mRecorderInUse.store(false);
}
