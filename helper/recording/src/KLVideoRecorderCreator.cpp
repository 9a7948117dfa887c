/*
 * Assembles a screen recording controller for a record kind and supplies the functions through
 * which it obtains its parts. The factory captures an environment and passes it to
 * recorderForType(), which has collaborators() fill in the set. Nearly all parts are functions, so
 * windows, recorders, permission checks and display lists come into being when the controller asks
 * for them, not when it is built.
 */
#include "helper/recording/KLVideoRecorderCreator.h"

#include "helper/recording/KLAVAudioRecorder.h"
#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLDeviceInstaller.h"
#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLRecordingKeys.h"
#include "helper/recording/KLRecordingPermissionCheck.h"
#include "helper/recording/KLSelectionRecordController.h"

#include "helper/capture/KLDiskSpaceValidator.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/utilities/KLAudioDriverHandler.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/values/KLValue.h"

#include "platform/system/SleepInhibitor.h"
#include "platform/tray/DesktopNotifications.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr std::chrono::seconds kNotificationTime { 8 };

QPointF centreOfDisplayUnderPointer()
{
    const QPoint pointer = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(pointer);
    // The pointer can lie on no screen, for instance in a gap between displays of different size.
    // The primary screen then serves, and with no screen at all the pointer's own place.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? QRectF(screen->geometry()).center() : QPointF(pointer);
}

} // namespace

KLRecorderFactory KLVideoRecorderCreator::recorderFactory(Environment environment)
{
    // The environment is moved into the closure, since the factory is called long after this
    // function has returned.
    return [environment = std::move(environment)](KLRecordKind kind, KLVideoDelegate &delegate) {
        return recorderForType(recordId(kind), delegate, environment);
    };
}

std::unique_ptr<KLRecorderController> KLVideoRecorderCreator::recorderForType(qint64 type, KLVideoDelegate &delegate, const Environment &environment)
{
    const std::optional<KLRecordKind> kind = recordKindFromId(type);
    // An id that matches no kind gives a null recorder, which the caller must expect.
    if (!kind)
        return nullptr;
    return std::make_unique<KLScreenRecordController>(*kind, delegate, collaborators(environment));
}

QString KLVideoRecorderCreator::temporaryRecordingFolder()
{
    return KLAppInfo::defaultPackageLocation() + QLatin1Char('/') + kTempFolderName;
}

KLScreenRecordController::Collaborators KLVideoRecorderCreator::collaborators(const Environment &environment)
{
    KLScreenRecordController::Collaborators parts;
    parts.makeSelection = [](KLRecordKind kind, KLRecordSelectionDelegate &delegate) {
        return std::make_unique<KLSelectionRecordController>(kind, delegate);
    };
    // The rectangle source is copied into the closure, because the environment is only a reference
    // here and may not outlive the call.
    parts.makeAssistant = [statusItemRect = environment.statusItemRect](KLRecordingPanelDelegate &delegate, bool showRecordButton) {
        return std::make_unique<KLRecordingAssistant>(delegate, showRecordButton, KLRecordingAssistant::Environment { nullptr, statusItemRect });
    };
    parts.makeScreenRecorder = [] { return std::make_unique<KLAVScreenRecorder>(); };
    parts.makeAudioRecorder = [](const QVariantMap &values) {
        // The app's own audio device is the fallback only when the key is absent; an empty value
        // that is present is used as it stands.
        return std::make_unique<KLAVAudioRecorder>(values.value(kSystemAudioDeviceUIdKey, KLAppInfo::audioDeviceName()).toString(), true, values);
    };
    parts.makeInstaller = [] { return std::make_unique<KLDeviceInstaller>(); };
    parts.isVirtualDeviceInstalled = [] { return KLAudioDriverHandler::isDriverInstalled(); };
    parts.makeDiskGuard = [] {
        auto guard = std::make_unique<KLDiskSpaceValidator>(KLValue::minimumDiskSpace());
        guard->setCriticalDiskSpace(KLValue::criticalDiskSpace());
        return guard;
    };
    parts.requestAccess = [](std::function<void(bool, bool)> answer) {
        // The handler captures the check itself and so keeps it alive until the answer comes,
        // which may be after this function has returned.
        auto check = std::make_shared<KLRecordingPermissionCheck>(KLRecordingPermissionCheck::desktopSession());
        check->requestAccessWithCompletionHandler([check, answer](bool granted, bool askedFirst) { answer(granted, askedFirst); });
    };
    parts.displays = [] { return KLMultipleScreenCaptureUtility().attachedDisplays(); };
    parts.isDisplayValidAtPoint = [](const QPointF &point) { return KLMultipleScreenCaptureUtility().geometry().isDisplayValidAtPoint(point); };
    parts.assistantCentre = centreOfDisplayUnderPointer;
    parts.notify = [](const QString &summary, const QString &body) {
        (void)platform::DesktopNotifications::notify(KLAppInfo::appName(), summary, body, kNotificationTime);
    };
    parts.postEvent = environment.postEvent;
    // The cookie returned here is the one to hand to unblockSleep to end the same block.
    parts.blockSleep = [](const QString &reason) { return platform::SleepInhibitor::begin(reason); };
    parts.unblockSleep = [](quint32 cookie) { platform::SleepInhibitor::end(cookie); };
    parts.newDocumentPath = [] { return newTempDocumentPath(true); };
    // Unlike the functions around it, the folder is worked out once, when the set is built.
    parts.temporaryFolder = temporaryRecordingFolder();
    return parts;
}
