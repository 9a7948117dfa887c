#pragma once

#include "platform/foundation/Error.h"

#include <QMetaType>
#include <QString>

#include <memory>

class KLExternalDeviceRecorder;

// What a camera recording beside the screen recording tells the record
// controller. The end may come on any thread; the controller moves to the
// main thread itself.
class KLExternalDeviceRecorderDelegate
{
public:
    virtual ~KLExternalDeviceRecorderDelegate() = default;

    virtual void externalRecorderDidFinish(KLExternalDeviceRecorder &recorder, const QString &path, const platform::Error &error) = 0;
    // The moment (steady nanoseconds) its movie starts: the screen movie starts there too.
    virtual void externalRecorderDidStartSessionAtTime(qint64 time) = 0;
    // Its device went (unplugged, taken by another program): the recording stops and is kept.
    virtual void externalRecorderDidInterrupt() = 0;
};

// A camera (or other external device) recording that runs beside the screen
// recording. The recording assistant makes and prepares it and hands it to
// the record controller in its values under "captureSession"; the controller
// starts it with the screen recorder, stops it with it and waits for both
// movies. A recorder watches its own devices and reports their loss as an
// interruption. Main thread.
class KLExternalDeviceRecorder
{
public:
    virtual ~KLExternalDeviceRecorder() = default;

    virtual void setDelegate(KLExternalDeviceRecorderDelegate *delegate) = 0;
    virtual void recordToPath(const QString &path) = 0;
    // The screen movie started at this moment (steady nanoseconds) without
    // waiting any longer for the device's first sample: the device's movie
    // starts there too, so that both keep one time line.
    virtual void startSessionAtTime(qint64 time) = 0;
    // Finishes the movie; the end is reported.
    virtual void stopRecording() = 0;
    // Lets the device go (after the end, or instead of it on a cancel).
    virtual void stopRunningCaptureSession() = 0;
};

using KLExternalDeviceRecorderHandle = std::shared_ptr<KLExternalDeviceRecorder>;
Q_DECLARE_METATYPE(KLExternalDeviceRecorderHandle)
