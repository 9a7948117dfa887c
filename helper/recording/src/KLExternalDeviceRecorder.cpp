#include "helper/recording/KLExternalDeviceRecorder.h"

void KLExternalDeviceRecorder::terminateRecording()
{
    if (mRecorderDelegate)
        mRecorderDelegate->externalRecorderDidInterrupt();
}

// A start earlier than the first sample's: the first picture covers the time from there.
void KLExternalDeviceRecorder::startSessionAtTime(qint64 time)
{
    if (!movieFileOutput())
        return;
    const platform::MediaTime start(time, kQFSampleTimescale);
    if (isRecording())
        movieFileOutput()->startSessionAtTime(start);
    else
        mScreenStart = start;
}

// The screen's start goes to the writer before the writer is handed the
// device's samples: a sample written first would start the movie itself.
void KLExternalDeviceRecorder::movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder)
{
    if (mScreenStart && recorder && recorder == movieFileOutput().get())
        recorder->startSessionAtTime(*std::exchange(mScreenStart, std::nullopt));
    KLExtDeviceQFSession::movieRecorderDidFinishPreparing(recorder);
}

void KLExternalDeviceRecorder::reportRecordingEnd(const QString &path, const platform::Error &error, bool)
{
    mScreenStart.reset();
    if (mRecorderDelegate)
        mRecorderDelegate->externalRecorderDidFinish(*this, path, error);
}
