#pragma once

#include "shared/devicecapture/KLExtDeviceQFSession.h"

#include "platform/foundation/Error.h"

#include <QMetaType>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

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

// A device recording (a camera's movie) that runs beside the screen
// recording, over the device session of the camera framework. The recording
// assistant makes and starts it and hands it to the record controller in its
// values under "captureSession"; the controller starts its movie with the
// screen recorder's (recordVideoToPath), stops it with it and waits for both
// movies; the end of its movie is told to the recorder delegate. A
// run-time error while recording (the device unplugged) only tells the
// delegate, which then stops the whole recording; what was written is kept.
// Main thread.
class KLExternalDeviceRecorder : public KLExtDeviceQFSession
{
public:
    void setRecorderDelegate(KLExternalDeviceRecorderDelegate *delegate) { mRecorderDelegate = delegate; }
    KLExternalDeviceRecorderDelegate *recorderDelegate() const { return mRecorderDelegate; }
    // The picture size wanted of the device; none chooses nothing.
    QSizeF videoSize() const { return mVideoSize; }
    void setVideoSize(QSizeF size) { mVideoSize = size; }

    void terminateRecording() override;
    // The screen movie started at this moment (steady nanoseconds) without
    // waiting any longer for the device's first sample: the device's movie
    // starts there too, so that both keep one time line.
    virtual void startSessionAtTime(qint64 time);

    void movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder) override;

protected:
    void reportRecordingEnd(const QString &path, const platform::Error &error, bool interrupted) override;

private:
    KLExternalDeviceRecorderDelegate *mRecorderDelegate = nullptr;
    QSizeF mVideoSize;
    // Where the screen movie started, until the writer has prepared (preparing starts its times afresh).
    std::optional<platform::MediaTime> mScreenStart;
};

using KLExternalDeviceRecorderHandle = std::shared_ptr<KLExternalDeviceRecorder>;
Q_DECLARE_METATYPE(KLExternalDeviceRecorderHandle)
