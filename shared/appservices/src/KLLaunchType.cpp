#include "shared/appservices/KLLaunchType.h"

#include "platform/foundation/UserDefaults.h"

KLLaunchType::KLLaunchType(platform::UserDefaults &defaults, QString bundleVersion)
    : mDefaults(defaults), mBundleVersion(std::move(bundleVersion))
{
}

KLLaunchType::Type KLLaunchType::launchType()
{
    if (!mKnown) {
        mType = computeLaunchType();
        mKnown = true;
    }
    return mType;
}

KLLaunchType::Type KLLaunchType::computeLaunchType() const
{
    const QVariant lastVersion = mDefaults.objectForKey(kLastActiveVersionKey);
    if (lastVersion.isValid())
        return lastVersion.toString() == mBundleVersion ? SameVersion : Update;
    // An installation older than the version record shows what's-new pages.
    return mDefaults.integerForKey(kWhatsNewIsShownKey) == 0 ? FreshInstallation : Update;
}

void KLLaunchType::updateLaunchType()
{
    if (launchType() == SameVersion)
        return;
    const QVariant lastVersion = mDefaults.objectForKey(kLastActiveVersionKey);
    if (lastVersion.isValid())
        mDefaults.setObject(lastVersion, kLastActiveAppVersionKey).ignore("a value read from the store is stored");
    mDefaults.setObject(mBundleVersion, kLastActiveVersionKey).ignore("a string is always stored");
}
