#pragma once

#include "helper/recording/KLAVScreenRecorderDelegate.h"
#include "helper/recording/KLDesktopCovers.h"
#include "helper/recording/KLExternalDeviceRecorder.h"
#include "helper/recording/KLRecordSelection.h"
#include "helper/recording/KLRecordingAssistantPanel.h"
#include "helper/recording/KLRecordingPanelDelegate.h"
#include "helper/recording/RecordingSetup.h"

#include "helper/capture/KLDiskSpaceValidationDelegate.h"
#include "helper/capture/KLRecorderController.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KLAVAudioRecorder;
class KLAVScreenRecorder;
class KLDeviceInstallationManager;
class KLDiskSpaceValidator;
class KLTimer;
namespace platform {
class Clock;
}

// One screen recording, from the request to the movie in its document
// folder: the permission check, the area chosen under the recording
// assistant, the virtual audio device when the computer's sound is wanted,
// the disk-space guard, the screen recorder with the computer-sound and
// camera recordings beside it, the sleep block, the timed stop, and one
// outcome for the owner: a result, an error or a cancel, never two. A movie
// that holds anything playable is kept, also when its recorder failed; only
// a document folder inside the temporary recording folder is ever deleted.
// Records once. Main thread only.
class KLScreenRecordController : public KLRecorderController,
                                 public KLAVScreenRecorderDelegate,
                                 public KLDiskSpaceValidationDelegate,
                                 public KLRecordSelectionDelegate,
                                 public KLRecordingPanelDelegate,
                                 public KLExternalDeviceRecorderDelegate
{
public:
    // The capture framework's error for a device that went during the recording.
    static constexpr qint64 kDeviceDisconnectedCode = -11808;
    inline static const QString kSleepReason = QStringLiteral("Kelvano Recording");
    inline static const QString kMovieErrorKey = QStringLiteral("MovieError");
    inline static const QString kUpdateStatusIconNotification = QStringLiteral("UpdateStatusIconNotification");

    // What the controller makes and asks; the programs' real ones
    // (KLVideoRecorderCreator), or a test's.
    struct Collaborators
    {
        std::function<std::unique_ptr<KLRecordSelection>(KLRecordKind kind, KLRecordSelectionDelegate &delegate)> makeSelection;
        std::function<std::unique_ptr<KLRecordingAssistantPanel>(KLRecordingPanelDelegate &delegate, bool showRecordButton)> makeAssistant;
        std::function<std::unique_ptr<KLAVScreenRecorder>()> makeScreenRecorder;
        // A play-through recorder of the computer's sound for the values.
        std::function<std::unique_ptr<KLAVAudioRecorder>(const QVariantMap &values)> makeAudioRecorder;
        std::function<std::unique_ptr<KLDeviceInstallationManager>()> makeInstaller;
        std::function<bool()> isVirtualDeviceInstalled;
        std::function<std::unique_ptr<KLDiskSpaceValidator>()> makeDiskGuard;
        // The permission check: answers once, with whether the screen may be
        // recorded and whether that was asked for the first time.
        std::function<void(std::function<void(bool granted, bool askedFirst)>)> requestAccess;
        // The displays as the window system has them now.
        std::function<QList<platform::Display>()> displays;
        std::function<bool(const QPointF &globalPoint)> isDisplayValidAtPoint;
        // The centre of the display under the pointer (top-left origin).
        std::function<QPointF()> assistantCentre;
        // The desktop's notification (summary, body).
        std::function<void(const QString &summary, const QString &body)> notify;
        std::function<void(const QString &event, const QVariantMap &properties)> postEvent;
        std::function<std::optional<quint32>(const QString &reason)> blockSleep;
        std::function<void(quint32 cookie)> unblockSleep;
        // A new document folder inside temporaryFolder.
        std::function<QString()> newDocumentPath;
        QString temporaryFolder;
        platform::Clock *clock = nullptr;
    };

    KLScreenRecordController(KLRecordKind kind, KLVideoDelegate &owner, Collaborators collaborators);
    ~KLScreenRecordController() override;

    const QString &documentPath() const { return mDocumentPath; }
    bool isRecording() const { return mScreenRecorder != nullptr || mExternalRecorder != nullptr; }
    bool hasEnded() const { return mEnded; }
    const KLTimer *stopRecordTimer() const { return mStopRecordTimer.get(); }
    KLRecordSelection *selectionRecordController() const { return mSelection.get(); }
    KLRecordingAssistantPanel *recordAssistantController() const { return mAssistant.get(); }

    // --- KLRecorderController ------------------------------------------------------------
    void prepareWithCompletionHandler(PrepareCompletion completion) override;
    void stopRecording() override;
    void cancelRecording() override;
    void pauseRecording() override { pauseOrResumeRecording(true); }
    void resumeRecording() override { pauseOrResumeRecording(false); }
    bool isInstallationInProgress() const override { return mDeviceInstaller != nullptr; }
    bool isRecoringPanelVisible() const override;
    void bringRecordingPanelFront() override;

    // --- KLRecordSelectionDelegate ---------------------------------------------------------
    void addRecordingAssistentPanel() override;
    void removeRecordingAssistentPanel() override;
    void performRecording() override;
    void didExecuteCancelRecordAction() override { cancelRecording(); }
    void didChangeDisplayCount() override;
    bool validateEvent(QEvent::Type type, const QPointF &globalPoint) override;
    QRectF getOverlappingFrame() const override;

    // --- KLRecordingPanelDelegate ----------------------------------------------------------
    void continueRecording() override;
    void startRecording() override;
    bool willStartRecording() override;
    void didStartRecordingWithInfo(const QVariantMap &values) override;
    void cancelRecordingSession() override { cancelRecording(); }
    void abortRecordingSessionForDevicInstallRequest() override;
    void windowWillMove() override { mAssistantDragging = true; }
    void windowDidMove() override { mAssistantDragging = false; }
    void prepareDesktopHideSettings() override { mDesktopCovers.prepareDesktopHideSettings(); }
    void changeDesktopHideSettings() override { mDesktopCovers.changeDesktopHideSettings(); }

    // --- The recorders' reports (any thread) ---------------------------------------------
    void captureHandlerWillStartRecordingToPath(KLAVScreenRecorder &, const QString &) override {}
    void captureHandlerDidStartRecordingToPath(KLAVScreenRecorder &, const QString &) override {}
    void captureHandlerDidFinishRecordingToPath(KLAVScreenRecorder &recorder, const QString &path, const QVariantMap &info,
                                                const platform::Error &error, const platform::Error &interruptError) override;
    void externalRecorderDidFinish(KLExternalDeviceRecorder &recorder, const QString &path, const platform::Error &error) override;
    void externalRecorderDidStartSessionAtTime(qint64 time) override;
    void externalRecorderDidInterrupt() override;

    // --- KLDiskSpaceValidationDelegate -----------------------------------------------------
    void didHitMinimumDiskSapce() override { pauseOrResumeRecording(true); }
    void didHitCriticalDiskSpace() override { stopRecording(); }
    void didOptStopRecording() override { stopRecording(); }
    void didOptContinueRecording() override { pauseOrResumeRecording(false); }
    void didOptCancelRecording() override { cancelRecording(); }

private:
    // How a recorder ended, kept until the last one has.
    struct Outcome
    {
        platform::Error error;
        bool interrupted = false;
    };

    void prepareForRecording();
    void installDeviceThenShowAssistant(bool abortedSession);
    void initaliseRecordingAssistantPanel();
    void startRecorders();
    bool startScreenRecorder(const RecordingSetup &setup, const QString &moviePath);
    void startTerminateRecordTimer(double seconds);
    void pauseOrResumeRecording(bool pause);
    void screenRecorderDidFinish(const QVariantMap &info, const Outcome &outcome);
    void externalDidFinish(const platform::Error &error);
    void finishWhenLastRecorderEnded();
    void didRecordWithInterruptionState(bool interrupted, qint64 keptAfterError);
    void failRecording(qint64 status);
    void releaseExternalRecorder();
    // Blocks the computer's sleep for the recording, or lets it sleep again.
    void blockSystemSleep(bool block);
    void willStopRecording();
    void didStopRecording();

    KLRecordKind mKind;
    KLVideoDelegate &mOwner;
    Collaborators mParts;
    // The queued reports of other threads die with it.
    QObject mContext;
    KLDesktopCovers mDesktopCovers;
    std::unique_ptr<KLRecordSelection> mSelection;
    std::unique_ptr<KLRecordingAssistantPanel> mAssistant;
    std::unique_ptr<KLDeviceInstallationManager> mDeviceInstaller;
    std::unique_ptr<KLDiskSpaceValidator> mDiskSpaceValidator;
    std::unique_ptr<KLAVScreenRecorder> mScreenRecorder;
    std::vector<std::unique_ptr<KLAVAudioRecorder>> mAudioRecorders;
    KLExternalDeviceRecorderHandle mExternalRecorder;
    std::unique_ptr<KLTimer> mStopRecordTimer;
    std::optional<quint32> mSleepCookie;
    std::optional<Outcome> mScreenOutcome;
    QVariantMap mValues;
    QVariantMap mAudioTrackInfo;
    QString mDocumentPath;
    QString mMoviePath;
    QPointF mRecordedLocation;
    bool mAssistantDragging = false;
    bool mAudioInterrupted = false;
    bool mExternalInterrupted = false;
    bool mTimedStop = false;
    bool mStarted = false;
    bool mEnded = false;
    // While the screen recorder is prepared, in which the user may be asked
    // which screen to record; a cancel then waits for the preparation's end.
    bool mPreparingScreenRecorder = false;
    bool mCancelledWhilePreparing = false;
};
