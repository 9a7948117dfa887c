/*
 * Asks whether the application's audio device may be removed, has the sound server remove it and
 * then relaunches the application. The question and the relaunch are functions the object holds,
 * so uninstallDriver() itself settles just the order: ask, remove, then relaunch or show an alert.
 * The texts and the removal take the device's name from the same call.
 */
#include "app/defaults/KLAudioDeviceRemoval.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceStrings.h"
#include "platform/sound/SoundServer.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserPreferences.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAudioDeviceRemoval, "pixmosa.app.preferences.audio")

KLAudioDeviceRemoval::KLAudioDeviceRemoval()
    : KLAudioDeviceRemoval([](const KLAlertRequest &request) { return askPreferenceQuestion(request); },
                           &KLUserPreferences::restartApplication)
{
}

// Both functions are called later without a test, so each must hold something callable.
KLAudioDeviceRemoval::KLAudioDeviceRemoval(Question ask, Relaunch relaunch)
    : mAsk(std::move(ask))
    , mRelaunch(std::move(relaunch))
{
}

bool KLAudioDeviceRemoval::confirmUninStall() const
{
    // No other program of ours shares the device on this system, so the
    // confirmation names none.
    return mAsk(preferenceQuestion(
        formattedPreferenceString(QStringLiteral("UninstallDriverTitle"), {KLAppInfo::audioDeviceName()}),
        localizedPreferenceString(QStringLiteral("UninstallDriverConfirmMessageEmbeddedUninstallationDefault")),
        localizedPreferenceString(QStringLiteral("Uninstall")), localizedPreferenceString(QStringLiteral("Cancel"))));
}

void KLAudioDeviceRemoval::uninstallDriver()
{
    if (confirmUninStall()) {
        const platform::Error error = platform::SoundServer::shared().removeOutputDevice(KLAppInfo::audioDeviceName());
        // An error counts as true here, so the relaunch follows only a removal that reported none.
        if (error) {
            qCWarning(lcAudioDeviceRemoval).noquote() << "The audio device was not removed:" << error.localizedDescription();
            KLAlertPresenter::show(preferenceAlert(
                formattedPreferenceString(QStringLiteral("UninstallDriverFailedTitle"), {KLAppInfo::audioDeviceName()}),
                error.localizedDescription()));
        } else {
            mRelaunch();
        }
    }
    // Reached after a refusal or a failed removal too, so the event counts requests, not removed
    // devices.
    KLAnalyticsSink::post(kAudioDeviceUsageEvent, {{QStringLiteral("Uninstall"), QStringLiteral("Uninstall-Triggered")}});
}
