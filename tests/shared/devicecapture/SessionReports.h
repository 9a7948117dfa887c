#pragma once

#include "shared/devicecapture/KLExternalDeviceSessionDelegate.h"

#include <QStringList>

#include <utility>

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
