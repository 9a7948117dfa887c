/*
 * Supplies the application's bundle identifiers, service keys and web addresses as strings and
 * URLs. Identifiers are literals, while hosts, keys and the support mail address come from build
 * settings and pass through one UTF-8 conversion. Page addresses are a host setting followed by a
 * fixed path, so each path must keep its leading slash. The support address also carries the
 * application and system versions, encoded into its last part.
 */
#include "shared/values/KLProductAddresses.h"

#include "KLBuildSettings.h"
#include "shared/values/KLBuildSwitches.h"

#include "QFBundle/BundleServices.h"
#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"
#include "platform/foundation/Bundle.h"

namespace {

// The build settings are C strings; decoding them as UTF-8 in one place keeps characters outside
// ASCII intact.
QString addressSetting(const char *value)
{
    return QString::fromUtf8(value);
}

// The leading newlines leave room above the rule, and the blank line at the end sets the version
// lines apart from the request.
const QString kSupportHeader = QStringLiteral(
    "\n\n\n --------------------------------------------------------------------- \n"
    "Please do not remove this information.\n\n");

} // namespace

// Identifiers.
QString KLProductAddresses::appBundleIdentifier() { return QStringLiteral("com.quenfield.Pixmosa"); }
QString KLProductAddresses::helperAppBundleIdentifier() { return QStringLiteral("com.quenfield.PixmosaHelper"); }
QString KLProductAddresses::daemonAppBundleIdentifier() { return QStringLiteral("com.quenfield.PixmosaDaemon"); }
QString KLProductAddresses::helperDaemonAppBundleIdentifier() { return QStringLiteral("com.quenfield.PixmosaHelperDaemon"); }
// Lists the identifiers of more than one edition, so code that looks for the application should
// try each entry and not just the single identifier above.
QStringList KLProductAddresses::appBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.PixmosaMAS"), QStringLiteral("com.quenfield.Pixmosa") };
}
QStringList KLProductAddresses::helperAppBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.PixmosaHelper") };
}
QStringList KLProductAddresses::helperDaemonAppBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.PixmosaHelperDaemon"),
             QStringLiteral("com.quenfield.PixmosaHelperDaemonMAS"),
             QStringLiteral("com.quenfield.PixmosaHelperDaemonSteam") };
}
QStringList KLProductAddresses::kelvanoAppBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.KelvanoMAS"), QStringLiteral("com.quenfield.Kelvano") };
}
QString KLProductAddresses::launchTriggerHandlerPlistName() { return QStringLiteral("KLLaunchTriggerClients_Web"); }
QString KLProductAddresses::defaultDocumentTitle() { return QString(); }

// Web addresses.
QString KLProductAddresses::dropboxAppKey() { return addressSetting(PIXMOSA_DROPBOX_APP_KEY); }
QString KLProductAddresses::googleDriveClientId() { return addressSetting(PIXMOSA_GOOGLE_DRIVE_CLIENT_ID); }

QString KLProductAddresses::FAQUrl() { return addressSetting(PIXMOSA_WEB_HOST) + QStringLiteral("/faq/pixmosa"); }
QUrl KLProductAddresses::getVideoTutorialsURL()
{
    return QUrl(addressSetting(PIXMOSA_WEB_HOST) + QStringLiteral("/pixmosa/help-videos"));
}
QUrl KLProductAddresses::getThankyouPageURLforFreshInstall()
{
    return QUrl(addressSetting(PIXMOSA_WEB_HOST) + QStringLiteral("/pixmosa/app/get-started.php"));
}

// Puts each version on a line of its own below the header: "2.1" and "14.5" give the header, then
// "2.1", a newline, "14.5" and a last newline.
QString KLProductAddresses::supportText(const QString &appVersion, const QString &systemVersion)
{
    return kSupportHeader + appVersion + QLatin1Char('\n') + systemVersion + QLatin1Char('\n');
}

// The machine's serial number stays out of the text: the address is opened in
// the browser and ends up in server logs, and Base64 hides nothing.
QUrl KLProductAddresses::getSupportURL()
{
    const QString text = supportText(BundleServices::applicationVersion(platform::Bundle::mainBundle()),
                                     QFAppleDevice::getVersionString());
    // Base64 turns the newlines and spaces of the text into plain ASCII, so fromLatin1 loses
    // nothing.
    const QString encoded = QString::fromLatin1(text.toUtf8().toBase64());
    const QUrl url(addressSetting(PIXMOSA_WEB_HOST) + QStringLiteral("/pixmosa/help/mac/") + encoded,
                   QUrl::StrictMode);
    // An address that strict parsing refuses comes back as an empty QUrl, so callers can test
    // isEmpty() before they open it.
    return url.isValid() ? url : QUrl();
}

QString KLProductAddresses::supportMailId() { return addressSetting(PIXMOSA_SUPPORT_MAIL); }
// The build switch picks both host and script: the production server and the test server have
// different paths, so the two parts must change together.
QString KLProductAddresses::updateCheckPath()
{
    if (KLBuildSwitches::isUpdateProductionServer())
        return addressSetting(PIXMOSA_UPDATE_HOST) + QStringLiteral("/pixmosa-check-update.php");
    return addressSetting(PIXMOSA_UPDATE_TEST_HOST)
        + QStringLiteral("/tower/registrationauth/pixmosa/pixmosa-check-update-test.php");
}
QString KLProductAddresses::updateURL() { return QStringLiteral(""); }
QString KLProductAddresses::countlyHost() { return addressSetting(PIXMOSA_COUNTLY_HOST); }
