#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"
#include "shared/appservices/KLService.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <QString>
#include <QStringList>

// Posted when an address with the scheme of a site's sign-in reaches the
// program, by exact scheme; the sender is the service and kURLSchemeEventURLKey
// carries the whole address, from which the site's code reads its answer
// (kDropboxAuthNotification, kTumblrAuthNotification and
// kGoogleDriveAuthNotification, shared with the site plug-ins).
inline const QString kURLSchemeEventURLKey = QStringLiteral("URL");

// Observed by the application controller; nothing in the program posts it.
inline const QString kURLSchemeDidActivateAppNotification = QStringLiteral("KLURLSchemeDidActivateAppNotification");
inline const QString kURLSchemeNotificationInfoKey = QStringLiteral("KLURLSchemeNotificationInfo");
inline const QString kDropboxURLSchemeValue = QStringLiteral("DropboxURLScheme");

// Receives the addresses of the URL schemes the program declares (given on
// its command line, or handed over by a second start) and re-posts each as
// the notification of its scheme. Started by the launch as a launch trigger;
// addresses that arrive before are kept and dispatched when it starts. The
// application controller owns the program's and lists it in the registry
// under kInterAppNotificationService, where the launch trigger finds it. Main
// thread only.
class KLInterAppNotificationService : public KLLaunchTriggerInterface, public KLService
{
public:
    // The schemes, in the order they are compared: "db-<Dropbox key>",
    // "pixmosatumblr", "com.googleusercontent.apps.<client id>".
    static QStringList schemes();
    // Whether the text is an address with one of the schemes.
    static bool isSchemeAddress(const QString &text);

    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return true; }

    void startService();
    bool isStarted() const { return mStarted; }
    // Posts the notification of the address's scheme; any other scheme, or
    // text that is no address, posts nothing.
    void didTriggerURLSchemeEvent(const QString &address);

private:
    void dispatch(const QString &address);

    bool mStarted = false;
    QStringList mPending;
};
