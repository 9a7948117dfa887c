#pragma once

#include "QFDeviceKit/QFDeviceKitExport.h"

#include "platform/system/MachineFacts.h"

#include <QString>

// Facts about the machine the program runs on, and the program's own device
// identifier. Every answer is read from the system when it is asked for; the only
// lasting state is the stored identifier. Every function may be called from any
// thread. A null string means that the fact is not known.
class QFDEVICEKIT_EXPORT QFDeviceInfo
{
public:
    QFDeviceInfo() = delete;

    // The firmware's product name (the product family when the name is empty);
    // empty when the firmware names neither.
    static QString deviceModel();
    // The host name up to its first "." ("office-mac.local" gives "office-mac").
    static QString systemName();
    // A readable name of the machine: its maker and product ("Dell Inc. XPS 13
    // 9360"), or kUnknownModelName when the firmware names neither.
    static QString deviceModelName();
    // The local time zone's offset from UTC in seconds, positive east of
    // Greenwich, at the moment of the call.
    static int timeZone();
    // The current locale's two-letter country code; null when it has none.
    static QString countryCode();
    // The English name of countryCode(); null when there is no country code.
    static QString countryName();
    // The current locale's language code ("de"); the C locale counts as English.
    static QString languageCode();
    // The first of the user's preferred languages as a tag ("de-DE", "fr").
    static QString localizationLanguageCode();
    // The operating system's name from its os-release file ("Debian GNU/Linux"),
    // "Linux" when the file does not name it.
    static QString osName();
    // The system's version as "major.minor.patch" ("12.0.0" for Debian 12, "22.4.0"
    // for Ubuntu 22.04); null when the system does not state a version.
    static QString osVersion();
    // The release code the servers know: codes 0 to 6 name releases of another
    // system; kCurrentReleaseCode stands for every other system, this one included.
    static uint osVersionId();
    // The machine's serial number (see qf_copySerialNumber); null when unknown.
    static QString serialNumber();

    // "<serial number or Unknown>_<device identifier>", making and storing the
    // identifier (an upper-case UUID) on first use. Concurrent first calls in one
    // process agree on one identifier.
    static QString userDeviceIdentifier();
    // This install's own identifier (an upper-case UUID), made and stored on
    // first use: what the programs send where a server asks for the machine,
    // in place of the firmware's serial number.
    static QString deviceIdentifier();
    // The key of the stored identifier: the main bundle's identifier followed by
    // "_DeviceID", so every program has its own.
    static QString deviceIDKey();
    // The stored identifier: the user-defaults entry, else the secret-store item
    // (which then rewrites the entry); null when neither holds one.
    static QString retrieveStoredDeviceID();
    // Stores the identifier in the user defaults and the secret store; a failure of
    // the secret store is logged, the defaults entry is written in any case.
    static void storeDeviceID(const QString &deviceID);

    // The machine these answers describe: the running machine by default, or a
    // folder laid out like one (tests); an empty path chooses the running machine.
    static platform::MachineFacts machineFacts();
    static void setMachineRootPath(const QString &rootPath);

    inline static const QString kUnknownModelName = QStringLiteral("Computer");
    static constexpr uint kCurrentReleaseCode = 7;
};
