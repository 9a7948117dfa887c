/*
 * Prepares the virtual audio device and reports the outcome through a completion handler. A
 * failure is logged and shown in an alert before the handler hears of it, with texts that come
 * from the string table or fall back to English.
 */
#include "helper/recording/KLDeviceInstaller.h"

#include "RecordingLog.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"
#include "platform/sound/SoundServer.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/utilities/KLAudioDriverHandler.h"

namespace {

// The text of the program's string table, else the English one given.
QString localizedRecordingString(const QString &key, const QString &english)
{
    return platform::Bundle::mainBundle().localizedString(key, english, QStringLiteral("Recording"));
}

} // namespace

void KLDeviceInstaller::handleInstallationWithCompletion(Completion completion)
{
    // The handler is called once on either path, before this method returns, and its second
    // argument is false in both.
    const platform::Error error = KLAudioDriverHandler::prepareDevice();
    if (error.isNull()) {
        completion(kInstalled, false);
        return;
    }
    qCWarning(lcRecording).noquote() << "the virtual audio device was not loaded:" << error.localizedDescription();
    showInstallationErrorUI(error);
    // An unavailable sound server counts as kFailed; other errors count as kErrorClosed.
    completion(error.code() == platform::kSoundServerUnavailable ? kFailed : kErrorClosed, false);
}

void KLDeviceInstaller::showInstallationErrorUI(const platform::Error &error)
{
    KLAlertRequest alert;
    alert.messageText = localizedRecordingString(QStringLiteral("InstallErrorAlertTitle"),
                                                 QStringLiteral("The audio device could not be set up"));
    // The code fills %d and the description fills %@, so a translated text needs placeholders that
    // suit these two arguments.
    alert.informativeText = platform::formatString(localizedRecordingString(
                                                       QStringLiteral("InstallErrorAlertMessage"),
                                                       QStringLiteral("Sound from the computer cannot be recorded (error %d): %@")),
                                                   { error.code(), error.localizedDescription() });
    alert.defaultButton = localizedRecordingString(QStringLiteral("Close"), QStringLiteral("Close"));
    KLAlertPresenter::show(alert);
}
