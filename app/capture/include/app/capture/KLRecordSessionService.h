#pragma once

#include "app/capture/KLFullScreenExit.h"

#include "shared/appservices/KLService.h"
#include "shared/records/KLRecordRequest.h"

#include "platform/system/LoginSession.h"

#include <QString>
#include <memory>

class KLCaptureAndRecordProcessHandler;

// A screen recording the main application starts: a session from its start
// until its stop or its end, as the recording's state says (KLHelperRecording,
// whose RecordingSession bit 0x80 marks it). It leaves full screen first (an
// option-click records in full screen), has the helper record through the
// process handler, forwards pause, resume, stop and cancel, shows recording
// failures, and stops a recording when the user switches to another login
// session (telling why on return). Registered under "RecordSessionService".
// Main thread only.
class KLRecordSessionService : public KLService
{
public:
    inline static const QString kStartNotification = QStringLiteral("KLRecordServiceStartNotification");
    inline static const QString kStopNotification = QStringLiteral("KLRecordServiceStopNotification");
    inline static const QString kPauseNotification = QStringLiteral("KLRecordServicePauseNotification");
    inline static const QString kResumeNotification = QStringLiteral("KLRecordServiceResumeNotification");
    static constexpr qint64 kDiskFullMovieError = -34;
    // The helper had nothing to record: the screen or a sound device chosen
    // could not be opened.
    static constexpr qint64 kNothingRecordedMovieError = -1;

    static std::shared_ptr<KLRecordSessionService> sessionHandler();

    bool isSessionRunning() const;
    bool isSessionPaused() const;

    // Starts nothing while a capture or a session runs, nor before the last recording's result.
    void startSession();
    void endSession();
    void cancelSession();
    void pauseSession();
    void resumeSession();
    // The application quits during the session.
    void terminateSession();

    // The session ended with the recording's state: its stop, its end, its failure or cancel.
    void didEndSession();
    // The helper's report of a failed recording, shown unless another sheet
    // or modal window is up; the session ended with the failure all the same.
    void didEndSessionWithError(qint64 code);
    // The sound could not be recorded: the session is cancelled after the alert.
    void audioRecordingError(qint64 code);
    // The login session became active (true) or another one did (false).
    void userSwitched(bool active);

    qint32 recordType() const { return mRecordType; }
    void setRecordType(qint32 type) { mRecordType = type; }
    bool exitFullScreen() const { return mExitFullScreen; }
    void setExitFullScreen(bool exit) { mExitFullScreen = exit; }
    // Held weakly; the registry's "CaptureProcessService" when none is set.
    void setCaptureProcessHandler(const std::shared_ptr<KLCaptureAndRecordProcessHandler> &handler)
    {
        mCaptureProcessHandler = handler;
    }

private:
    void didStartSession();
    void initiateRecording(KLRecordKind kind);
    void stopWatchingLoginSession();
    std::shared_ptr<KLCaptureAndRecordProcessHandler> processHandler() const;
    // Shows a recording failure unless another sheet or modal window is up;
    // false when nothing was shown.
    bool showRecordingError(qint64 code, const QString &diskFullMessageKey);

    bool mUserSwitched = false;
    bool mExitFullScreen = true;
    qint32 mRecordType = 8;
    std::weak_ptr<KLCaptureAndRecordProcessHandler> mCaptureProcessHandler;
    std::unique_ptr<platform::LoginSession> mLoginSession;
    KLFullScreenExit mFullScreenExit;
};
