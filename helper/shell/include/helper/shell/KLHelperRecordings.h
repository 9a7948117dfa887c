#pragma once

#include "helper/capture/KLRecorderController.h"

#include "shared/records/KLRecordingState.h"

#include "platform/foundation/Error.h"

#include <QDateTime>
#include <QObject>
#include <memory>

class KLHelperUsageCounters;
class KLMainAppLink;
class KLResultRouter;
class KLStatusMenuController;

// The helper's screen recordings: the one recording state machine (idle,
// preparing, recording, paused, stopping, failed) with the status bits that
// follow it, the recorder of the recording under way and its reports, the
// status item's recording menu and picture, and the results handed on
// through the result router. An event the state has no place for is refused
// and logged. Also the main application's external-device recording, which
// the status item shows. Main thread only.
class KLHelperRecordings : public QObject, public KLVideoDelegate
{
public:
    KLHelperRecordings(KLMainAppLink &link, KLStatusMenuController &statusMenu, KLResultRouter &router,
                       KLHelperUsageCounters &usage, KLRecorderFactory makeRecorder);
    ~KLHelperRecordings() override;

    const KLRecordingStateMachine &recording() const { return mRecording; }
    // Whether this program has a screen recorder.
    bool canRecordScreen() const { return bool(mMakeRecorder); }

    // --- Requests ---------------------------------------------------------------------
    // The main application's request, refused when it names no kind.
    platform::Error startRecordingWithId(qint32 recordId, const QVariant &recordingInfo);
    // A recording under way keeps its recorder: a second request is refused.
    void startRecording(const KLRecordRequest &request);
    void stopAndSaveRecording();
    // Asks the user first and returns at once; a confirmed cancel ends the
    // recording unsaved, else it goes on (paused if it was).
    void cancelRecording();
    void pauseRecording();
    void resumeRecording();
    // The program ends (a logout, a shutdown): what was recorded is kept.
    void stopBeforeTermination();
    // At the start: a recording killed with the helper left its document
    // folder in the temporary folder; one whose movie plays goes to the
    // library as an interrupted recording (the user is told), an empty one is
    // removed. Folders whose results wait for the main application stay.
    void recoverLeftOverRecordings(const QString &temporaryFolder);

    // --- Questions of the main application ---------------------------------------------
    // 1 while the recording is paused, else 0.
    qint32 recordingState() const { return mRecording.isPaused() ? 1 : 0; }
    bool isDeviceInstallationInProgress() const;
    bool isRecoringPanelVisible() const;
    void bringRecordingPanelFront();

    // --- The main application's external-device recording ----------------------------------
    void externalDeviceRecordingDidBegin();
    void externalDeviceRecordingDidEnd();
    bool isExternalDeviceRecording() const { return mExternalDeviceRecording; }

    // --- KLVideoDelegate --------------------------------------------------------------
    void recordingDidBegin() override;
    void recordingDidEnterBlockingMode() override;
    void recordingDidEndWithInfo(const KLRecordingResult &result) override;
    void recordingDidEndwithError(const QVariantMap &errorInfo) override;
    void recordDidCancelled() override;

private:
    // Moves the recording on and its status bits with it; false when refused.
    bool advanceRecording(KLRecordingEvent event);
    void applyRecordingStatus();
    void endRecording();
    void showStatusMenuAfterRecording();
    // Lets the recorder go once the call that ended its recording has returned.
    void dropRecorder();
    void showRecordingError(qint64 code);
    void answerCancelQuestion(bool confirmed, bool wasPaused);

    KLMainAppLink &mLink;
    KLStatusMenuController &mStatusMenu;
    KLResultRouter &mRouter;
    KLHelperUsageCounters &mUsage;
    KLRecorderFactory mMakeRecorder;
    std::unique_ptr<KLRecorderController> mRecordController;
    KLRecordingStateMachine mRecording;
    QDateTime mRecordingPauseDate;
    bool mExternalDeviceRecording = false;
    bool mAskingToCancel = false;
};
