#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

// What the caller of an error sheet answers: its window, and the end of the
// alert it asked for.
class KLOrganizeErrorHandlerDelegate
{
public:
    virtual ~KLOrganizeErrorHandlerDelegate() = default;
    virtual void didEndErrorSheetWithReturnCode(qint64 returnCode, int type) = 0;
    virtual QWidget *mainWindow() const = 0;
};

// Turns the result code of a library operation (SQLite's, or one of
// kImportError, kDocumentSaveError, kMovieDiskFullError, kFileMissingError)
// into an alert: a sheet on the caller's window when that window is shown,
// else a modal alert. Requests wait in turn, so every error is shown and each
// request's delegate, held until then, hears of its own alert with its own
// type. Codes 0 and 101 (success) show nothing and call no delegate.
class KLOrganizeErrorHandler
{
public:
    static constexpr qint64 kImportError = -3;
    static constexpr qint64 kDocumentSaveError = -2;
    static constexpr qint64 kMovieDiskFullError = -1;
    static constexpr qint64 kFileMissingError = 7784;

    struct ErrorTexts
    {
        QString title;
        QString message;
    };

    static KLOrganizeErrorHandler &sharedOrganizerErrorHandler();

    // The localized texts of a code; none for success.
    static std::optional<ErrorTexts> textsForErrorCode(qint64 code);
    void putupErrorSheetWithErrorCode(qint64 code, std::shared_ptr<KLOrganizeErrorHandlerDelegate> delegate, int type);
    // Requests not yet ended, the one shown included.
    qsizetype pendingRequests() const { return mRequests.size(); }

private:
    struct Request
    {
        ErrorTexts texts;
        std::shared_ptr<KLOrganizeErrorHandlerDelegate> delegate;
        int type = 0;
    };

    KLOrganizeErrorHandler() = default;
    void showNext();
    void finish(qint64 returnCode);

    QList<Request> mRequests;
    bool mShowing = false;
    platform::ObserverToken mSheetEnd;
};
