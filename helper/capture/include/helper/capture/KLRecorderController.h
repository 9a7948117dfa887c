#pragma once

#include "shared/records/KLRecordRequest.h"
#include "shared/records/KLRecordingResult.h"

#include <QVariantMap>
#include <functional>
#include <memory>

// What the screen recorder tells its delegate (the helper's application
// delegate), on the main thread.
class KLVideoDelegate
{
public:
    virtual ~KLVideoDelegate() = default;

    virtual void recordingDidBegin() = 0;
    virtual void recordingDidEnterBlockingMode() = 0;
    virtual void recordingDidEndWithInfo(const KLRecordingResult &result) = 0;
    // errorInfo: {"MovieError": the code; -34 when the disk is full}.
    virtual void recordingDidEndwithError(const QVariantMap &errorInfo) = 0;
    virtual void recordDidCancelled() = 0;
};

// A screen recording of one kind, as the recording engine runs it.
class KLRecorderController
{
public:
    // Ready: the recording may start; permissionMissing: the session refused
    // to show the screen.
    using PrepareCompletion = std::function<void(bool ready, bool permissionMissing)>;

    virtual ~KLRecorderController() = default;

    virtual void prepareWithCompletionHandler(PrepareCompletion completion) = 0;
    virtual void stopRecording() = 0;
    // Stops without saving; the delegate hears recordDidCancelled().
    virtual void cancelRecording() = 0;
    // Also stop and restart the disk-space check and the sleep block.
    virtual void pauseRecording() = 0;
    virtual void resumeRecording() = 0;
    virtual bool isInstallationInProgress() const = 0;
    virtual bool isRecoringPanelVisible() const = 0;
    virtual void bringRecordingPanelFront() = 0;
};

// Makes the recorder of a kind for a delegate; null for a kind without one.
using KLRecorderFactory = std::function<std::unique_ptr<KLRecorderController>(KLRecordKind kind, KLVideoDelegate &delegate)>;
