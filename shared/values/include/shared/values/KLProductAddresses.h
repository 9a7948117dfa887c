#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Where the product and its programs are found: bundle identifiers, the web
// addresses (their hosts are settings of the build) and the service keys the
// sign-in schemes are made of. A part of KLValue, which callers name.
class KLProductAddresses
{
public:
    KLProductAddresses() = delete;

    // Identifiers.
    static QString appBundleIdentifier();
    static QString helperAppBundleIdentifier();
    static QString daemonAppBundleIdentifier();
    static QString helperDaemonAppBundleIdentifier();
    static QStringList appBundleIdentifiers();
    static QStringList helperAppBundleIdentifiers();
    static QStringList helperDaemonAppBundleIdentifiers();
    static QStringList kelvanoAppBundleIdentifiers();
    static QString launchTriggerHandlerPlistName();
    // A null string: new documents get no default title.
    static QString defaultDocumentTitle();

    // Web addresses. The hosts are settings of the build.
    static QString FAQUrl();
    static QUrl getVideoTutorialsURL();
    static QUrl getThankyouPageURLforFreshInstall();
    static QUrl getSupportURL();
    static QString supportMailId();
    static QString updateCheckPath();
    static QString updateURL();
    static QString countlyHost();
    // Settings of the build that the sign-in URL schemes are made of.
    static QString dropboxAppKey();
    static QString googleDriveClientId();

    // The diagnostic text that getSupportURL() carries, before encoding: a fixed
    // header, then the application version and the system version, each
    // followed by one line feed.
    static QString supportText(const QString &appVersion, const QString &systemVersion);
};
