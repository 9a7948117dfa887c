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

void KLExternalDeviceRecorder::movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder)
{
    KLExtDeviceQFSession::movieRecorderDidFinishPreparing(recorder);
    if (isRecording() && mScreenStart)
        movieFileOutput()->startSessionAtTime(*std::exchange(mScreenStart, std::nullopt));
}

void KLExternalDeviceRecorder::reportRecordingEnd(const QString &path, const platform::Error &error, bool)
{
    mScreenStart.reset();
    if (mRecorderDelegate)
        mRecorderDelegate->externalRecorderDidFinish(*this, path, error);
}
