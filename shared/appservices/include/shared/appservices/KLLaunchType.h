#pragma once

#include <QString>

namespace platform {
class UserDefaults;
}

// How this start relates to the last one, read from the version recorded in the
// user defaults. The answer is fixed on its first use, so that a whole launch sees
// one type even after updateLaunchType() has recorded the running version.
class KLLaunchType
{
public:
    enum Type : quint64 {
        SameVersion = 1,
        Update = 2,
        FreshInstallation = 3,
    };

    KLLaunchType(platform::UserDefaults &defaults, QString bundleVersion);

    Type launchType();
    // Records the running version as the last active one (the one before moves to
    // "LastActiveAppVersion"); nothing happens on a start of the same version.
    void updateLaunchType();

private:
    Type computeLaunchType() const;

    platform::UserDefaults &mDefaults;
    const QString mBundleVersion;
    bool mKnown = false;
    Type mType = FreshInstallation;
};

inline const QString kLastActiveVersionKey = QStringLiteral("LastActiveVersion");
inline const QString kLastActiveAppVersionKey = QStringLiteral("LastActiveAppVersion");
inline const QString kWhatsNewIsShownKey = QStringLiteral("WhatsNewIsShown");
