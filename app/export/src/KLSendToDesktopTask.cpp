/*
 * Exports the chosen documents into the folder stored under "SendToLocation". The folder is
 * checked first, and a bad one ends the run with an alert that can lead to the preferences.
 * Otherwise a KLDocumentExportTask does the work, and its result comes back through dispatchMain
 * to exportDidEnd, which informs the user and then runs the completion. The object must be owned
 * by a shared_ptr, since the export callback uses shared_from_this().
 */
#include "app/export/KLSendToDesktopTask.h"

#include "KLExportStrings.h"

#include "app/export/KLDocumentExportTask.h"

#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLExportErrors.h"
#include "shared/utilities/NSFileManagerServices.h"

#include "platform/foundation/Dispatch.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr quint64 kExportPreferencesPane = 4;
constexpr int kOpenPreferencesButton = 2;

} // namespace

KLSendToDesktopTask::KLSendToDesktopTask() = default;
KLSendToDesktopTask::~KLSendToDesktopTask() = default;

bool KLSendToDesktopTask::isDesktopFolder(const QString &path)
{
    // cleanPath drops a trailing slash, without which fileName() would be empty:
    // "/home/a/Desktop/" gives "Desktop". Only the last name counts, so a folder called Desktop
    // anywhere matches. The result merely selects the analytics value.
    const QString last = QFileInfo(QDir::cleanPath(path)).fileName();
    return last == QStringLiteral("Desktop") || last == QStringLiteral("desktop");
}

void KLSendToDesktopTask::sendToDesktopWithCompletionHandler(const QStringList &documentKeys, std::function<void()> completion)
{
    // The completion must be callable, because the early exits below invoke it without a test.
    mCompletion = std::move(completion);
    const QString location = KLUserDefaults::stringForKey(QStringLiteral("SendToLocation"));
    const bool toDesktop = isDesktopFolder(location);
    // No bookmark is needed to reach the folder again: this program is not sandboxed.
    if (location.isEmpty() || !QFileInfo::exists(location)) {
        const QString text = documentKeys.size() < 2 ? QStringLiteral("Path not found text") : QStringLiteral("Path not found for Multiple files");
        showLocationAlert(exportString(QStringLiteral("Path not found error title")), exportString(text).arg(location));
        // The member is emptied before the call, so the completion cannot run a second time from
        // here.
        std::exchange(mCompletion, nullptr)();
        return;
    }
    // The path exists at this point, but it may be a plain file or be turned down by the library
    // path check; both cases share one message.
    if (!QFileInfo(location).isDir() || !NSFileManagerServices::isAuthenticLibraryPath(location)) {
        showLocationAlert(exportString(QStringLiteral("SELECTED_SAVE_LOCATION_TITLE")),
                          exportString(QStringLiteral("Selected_Save_Files_Location_Msg")));
        std::exchange(mCompletion, nullptr)();
        return;
    }
    mImageExportHandler = std::make_shared<KLDocumentExportTask>(documentKeys);
    mImageExportHandler->setExportFileFormat(qint32(KLUserDefaults::integerForKey(QStringLiteral("FileFormatForSaveToLocation"))));
    mImageExportHandler->setDestinationFolder(location);
    // Held strongly until the export has ended.
    mImageExportHandler->setCompletionHandler(
        [self = shared_from_this(), toDesktop](bool success, const QStringList &, const QStringList &, const platform::Error &error) {
            // The error is captured by value because the reference need not outlive the callback.
            platform::dispatchMain([self, success, error, toDesktop] { self->exportDidEnd(success, error, toDesktop); });
        });
    mImageExportHandler->executeAction();
}

void KLSendToDesktopTask::showLocationAlert(const QString &title, const QString &message)
{
    // "Cancel" is never shown; the buttons keep their places.
    const int answer = KLAlertPresenter::ask({ title, message, exportString(QStringLiteral("OK")), {}, exportString(QStringLiteral("Open Preferences")), false });
    if (answer != kOpenPreferencesButton)
        return;
    if (const auto preferences = KLPreferenceSession::registered())
        preferences->startSessionOnPane(kExportPreferencesPane);
}

void KLSendToDesktopTask::exportDidEnd(bool success, const platform::Error &error, bool toDesktop)
{
    // Drops the export and with it the callback's hold on this object; the dispatched lambda still
    // keeps the object alive until this method returns.
    mImageExportHandler.reset();
    // Success together with an error means a partial export. The warning doesn't end the method,
    // so the analytics event below is posted as well.
    if (success && error) {
        // What was written stays; the user learns that some captures are missing.
        KLAlertPresenter::show({ exportString(QStringLiteral("Some Send to Failed Error Title")),
                                 exportString(QStringLiteral("Some Save to Location Failed Error Message")),
                                 exportString(QStringLiteral("OK")),
                                 {},
                                 {},
                                 true });
    }
    // A cancelled export matches neither branch: no event and no alert, yet the completion still
    // runs.
    if (success) {
        KLAnalyticsManager::sharedAnalyticsManager().postEvent(
            QStringLiteral("Send to Location"),
            { { QStringLiteral("Send to Location"), toDesktop ? QStringLiteral("Send to Desktop") : QStringLiteral("Send to Other") } });
    } else if (!(error.domain() == kKLDocumentExportErrorDomain && error.code() == kKLDocumentExportCancelledErrorCode)) {
        const QString message = KLExportErrors::isDiskFull(error) ? QStringLiteral("DiskFullErrorMessage") : QStringLiteral("Copy Error Message");
        KLAlertPresenter::show({ QString(), exportString(message), exportString(QStringLiteral("OK")), {}, {}, true });
    }
    // Comes last, so the owner hears of the end only after the alert calls above have returned.
    if (std::function<void()> completion = std::exchange(mCompletion, nullptr))
        completion();
}
