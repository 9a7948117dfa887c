#pragma once

#include "shared/devicecapture/KLExternalDeviceSessionDelegate.h"

#include "QFCaptureKit/QFCaptureOutput.h"

#include <QImage>
#include <QStringList>

#include <mutex>
#include <utility>

// A streaming view that keeps the latest picture or sample it was handed
// (on the output's video queue).
class LatestPreview : public QFCapturePreviewProtocol
{
public:
    void didGenerateImage(const QImage &image) override
    {
        std::lock_guard lock(mMutex);
        mPicture = image.copy();
    }
    void didGenerateSampleBuffer(const QFSampleBufferRef &sample) override
    {
        std::lock_guard lock(mMutex);
        mSample = sample;
    }
    QImage picture()
    {
        std::lock_guard lock(mMutex);
        return mPicture;
    }
    QFSampleBufferRef sample()
    {
        std::lock_guard lock(mMutex);
        return mSample;
    }

private:
    std::mutex mMutex;
    QImage mPicture;
    QFSampleBufferRef mSample;
};

// What a device session told its delegate, in order, with the error and
// path of each finished recording.
class SessionReports : public KLExternalDeviceSessionDelegate
{
public:
    QStringList calls;
    QList<platform::Error> errors;
    QString finishedPath;

    void didStartStreaming() override { calls << "streaming"; }
    void willChangeVideoFrameSize() override { calls << "willChange"; }
    void didChangeVideoFrameSize() override { calls << "didChange"; }
    void captureHandlerWillStartRecordingToPath(KLExtDeviceSession *, const QString &) override { calls << "willStart"; }
    void captureHandlerDidStartRecordingToPath(KLExtDeviceSession *, const QString &) override { calls << "started"; }
    void captureHandlerDidFinishRecordingToPath(KLExtDeviceSession *, const QString &path, const platform::Error &error) override
    {
        calls << "finished";
        errors << error;
        finishedPath = path;
    }
    void sessionDidInterrupt() override { calls << "interrupted"; }
    void sessionDidPause() override { calls << "paused"; }
    void sessionDidResume() override { calls << "resumed"; }

    // The calls since the last look.
    QStringList take() { return std::exchange(calls, {}); }
    // The code of the first finished recording's error not yet looked at:
    // 0 for none, -1 when no recording finished.
    qint64 takeFinishCode()
    {
        if (errors.isEmpty())
            return -1;
        const platform::Error error = errors.takeFirst();
        return error ? error.code() : 0;
    }
};
