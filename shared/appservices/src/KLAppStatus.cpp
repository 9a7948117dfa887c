#include "shared/appservices/KLAppStatus.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>

namespace {
// Captures and recording sessions keep the window pool still.
bool holdsPause(qint32 bits)
{
    return (bits & 0xff & (KLAppStatus::Capture | KLAppStatus::RecordingSession)) != 0;
}

std::shared_ptr<KLOtherProgram> otherProgram()
{
    return KLAppServices::appServices().serviceForKey<KLOtherProgram>(kProxyService);
}

std::shared_ptr<KLMainLayout> mainLayout()
{
    return KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
}
} // namespace

KLAppStatus &KLAppStatus::appStatus()
{
    static KLAppStatus status;
    return status;
}

void KLAppStatus::setAppStatus(qint32 bits)
{
    applyChange(mAppStatus | bits, bits, true);
}

void KLAppStatus::resetAppStatus(qint32 bits)
{
    applyChange(mAppStatus & ~bits, bits, false);
}

void KLAppStatus::changeAppStatus(qint32 bits)
{
    applyChange(bits, bits, true);
}

void KLAppStatus::applyChange(qint32 newBits, qint32 passedBits, bool mayPause)
{
    if (newBits == mAppStatus)
        return;
    mAppStatus = newBits;
    if (mPauseHandler) {
        if (mayPause && holdsPause(newBits))
            mPauseHandler(true);
        else if (!mayPause && !holdsPause(newBits))
            mPauseHandler(false);
    }
    postChange(passedBits);
}

void KLAppStatus::postChange(qint32 passedBits) const
{
    platform::NotificationCenter::defaultCenter().postOnMainThread(
        { kAppStatusChangeNotification, this, { { kNewStatusKey, passedBits } } });
}

bool KLAppStatus::isPrepareForRecording() const
{
    return (mAppStatus & PrepareRecording) != 0;
}

bool KLAppStatus::isRecording() const
{
    return (mAppStatus & (Recording | RecordingSession)) != 0;
}

bool KLAppStatus::isRecordingSessionActive() const
{
    return (mAppStatus & (PrepareRecording | Recording | RecordingSession)) != 0;
}

bool KLAppStatus::isPublishInProgress()
{
    return (appStatus().mAppStatus & (Publishing | PublishingContinues)) != 0;
}

KLLaunchType &KLAppStatus::launchTypeRecord()
{
    if (!mLaunchType)
        mLaunchType = std::make_unique<KLLaunchType>(
            platform::UserDefaults::standardUserDefaults(), KLAppInfo::applicationBundleVersionString());
    return *mLaunchType;
}

void KLAppStatus::resetForTesting()
{
    mAppStatus = 0;
    mTutorialMode = false;
    mIsLaunchConfirmed = false;
    mLaunchType.reset();
}

quint64 KLAppStatus::launchType()
{
    return launchTypeRecord().launchType();
}

void KLAppStatus::updateLaunchType()
{
    launchTypeRecord().updateLaunchType();
}

void KLAppStatus::setTutorialMode(bool on)
{
    if (const auto layout = mainLayout()) {
        layout->setEnabledToolbar(!on);
        layout->validateToolbar();
    }
    mTutorialMode = on;
    platform::NotificationCenter::defaultCenter().postOnMainThread({ kTutorialModeChangeNotification, this, {} });
}

bool KLAppStatus::modalStatus() const
{
    if (hasOwnModalWindow())
        return true;
    const auto other = otherProgram();
    return other && other->hasModalWindow();
}

bool KLAppStatus::modalSheet() const
{
    if (hasOwnAttachedSheet())
        return true;
    const auto other = otherProgram();
    return other && other->hasAttachedSheet();
}

bool KLAppStatus::hasOwnModalWindow()
{
    return QGuiApplication::modalWindow() != nullptr;
}

bool KLAppStatus::hasOwnAttachedSheet()
{
    const auto layout = mainLayout();
    return layout && layout->hasAttachedSheet();
}

bool KLAppStatus::isAppLaunchStageComplete() const
{
    return !mLaunchStageQuery || mLaunchStageQuery();
}
