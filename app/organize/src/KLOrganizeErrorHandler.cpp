/*
 * Turns result codes into texts and shows them as alerts, one after another. A request whose code
 * has texts joins a queue; its head is shown as a sheet or a modal alert, and when that ends it
 * leaves the queue, its delegate is told and the next one is started through the main queue. One
 * flag covers both an alert on screen and the wait for a foreign sheet, so a second alert cannot
 * start meanwhile. Queue and flag have no lock, so calls belong on the main thread.
 */
#include "app/organize/KLOrganizeErrorHandler.h"

#include "KLOrganizeStrings.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/ui/KLSheet.h"
#include "shared/ui/NSAlertExtension.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QMessageBox>
#include <QWidget>

namespace {

enum class Texts { ReadOnly,
                   Full,
                   Open,
                   Database,
                   Unknown };

// Sorts SQLite's codes into groups that share a pair of texts. Codes are compared whole, and one
// that is not listed, such as 19, gives Unknown.
Texts textsOfSqliteCode(qint64 code)
{
    switch (code) {
    case 3:
    case 8:
    case 10:
        return Texts::ReadOnly;
    case 7:
    case 13:
        return Texts::Full;
    case 14:
        return Texts::Open;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 9:
    case 11:
    case 12:
    case 16:
    case 20:
    case 21:
    case 26:
        return Texts::Database;
    default:
        return Texts::Unknown;
    }
}

KLOrganizeErrorHandler::ErrorTexts texts(const QString &title, const QVariantList &titleArguments,
                                         const QString &message, const QVariantList &messageArguments)
{
    return { formattedOrganizeString(title, titleArguments), formattedOrganizeString(message, messageArguments) };
}

} // namespace

KLOrganizeErrorHandler &KLOrganizeErrorHandler::sharedOrganizerErrorHandler()
{
    // Lives to the end of the process, which is why the callbacks below capture this without a
    // guard.
    static KLOrganizeErrorHandler handler;
    return handler;
}

// The handler's own codes are matched first, the rest goes to the SQLite groups: 8 passes the
// first switch, becomes ReadOnly and gets a title filled with the application's name and a message
// filled with that name and the library's location.
std::optional<KLOrganizeErrorHandler::ErrorTexts> KLOrganizeErrorHandler::textsForErrorCode(qint64 code)
{
    const QString app = KLAppInfo::appName();
    const QString library = KLAppInfo::packageLocation();
    switch (code) {
    case 0:
    case 101:
        return std::nullopt;
    case kImportError:
        return texts(QStringLiteral("Import error title"), { app }, QStringLiteral("Import error message"), {});
    case kDocumentSaveError:
        return texts(QStringLiteral("DocumentSave error title"), {}, QStringLiteral("DocumentSave error message"), {});
    case kMovieDiskFullError:
        return texts(QStringLiteral("MovieDiskFullErrorTitle"), { app }, QStringLiteral("DiskFullErrorMessage"), {});
    case kFileMissingError:
        return ErrorTexts { QString(), localizedOrganizeString(QStringLiteral("File missing error")) };
    default:
        break;
    }
    switch (textsOfSqliteCode(code)) {
    case Texts::ReadOnly:
        return texts(QStringLiteral("Database Readonly error title"), { app },
                     QStringLiteral("Database Readonly error message"), { app, library });
    case Texts::Full:
        return texts(QStringLiteral("Database diskfull error title"), { app },
                     QStringLiteral("Database diskfull error message"), { app });
    case Texts::Open:
        return texts(QStringLiteral("Database open error title"), { app }, QStringLiteral("Database open error message"),
                     { app, library });
    case Texts::Database:
        return texts(QStringLiteral("Database error title"), { app }, QStringLiteral("Database error message"),
                     { app, app });
    case Texts::Unknown:
        break;
    }
    return texts(QStringLiteral("Unknown Error"), {}, QStringLiteral("Unknown Error Message"), {});
}

void KLOrganizeErrorHandler::putupErrorSheetWithErrorCode(qint64 code,
                                                          std::shared_ptr<KLOrganizeErrorHandlerDelegate> delegate,
                                                          int type)
{
    const std::optional<ErrorTexts> found = textsForErrorCode(code);
    if (!found)
        return;
    mRequests.append({ *found, std::move(delegate), type });
    showNext();
}

void KLOrganizeErrorHandler::showNext()
{
    if (mShowing || mRequests.isEmpty())
        return;
    const Request &request = mRequests.first();
    QWidget *window = request.delegate ? request.delegate->mainWindow() : nullptr;
    // Another sheet on the window: this one follows once that one ends.
    if (window && KLSheet::attachedSheet(window)) {
        // The flag is set although nothing is shown yet: requests arriving during the wait only
        // join the queue and do not replace the observer.
        mShowing = true;
        mSheetEnd = platform::NotificationCenter::defaultCenter().addObserver(
            kWindowDidEndSheetNotification, window, [this](const platform::Notification &) {
                mSheetEnd.reset();
                // Tried again from the main queue, after the notification has been delivered.
                // showNext looks at the window afresh and waits once more if another sheet has
                // taken it.
                platform::dispatchMain([this] {
                    mShowing = false;
                    showNext();
                });
            });
        return;
    }
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
        request.texts.title, localizedOrganizeString(QStringLiteral("OK")), {}, {}, request.texts.message);
    mShowing = true;
    if (window && window->isVisible() && !window->isMinimized()) {
        NSAlertExtension::klBeginSheetModalForWindow(std::move(alert), window, [this](qint64 code) { finish(code); });
        return;
    }
    // Without a usable window the alert runs inside this call, so the delegate can hear the answer
    // before putupErrorSheetWithErrorCode returns.
    finish(NSAlertExtension::runModal(*alert));
}

void KLOrganizeErrorHandler::finish(qint64 returnCode)
{
    // Taken off the queue and the flag cleared before the delegate is called, so a delegate that
    // reports a further error finds the queue ready for it. The local copy keeps the delegate
    // alive during its call. Needs a request in the queue, hence one call per alert shown.
    const Request request = mRequests.takeFirst();
    mShowing = false;
    if (request.delegate)
        request.delegate->didEndErrorSheetWithReturnCode(returnCode, request.type);
    // The next alert once this one has closed.
    platform::dispatchMain([this] { showNext(); });
}
