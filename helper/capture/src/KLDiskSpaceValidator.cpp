#include "helper/capture/KLDiskSpaceValidator.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/utilities/NSFileManagerServices.h"

#include <QDir>
#include <QFileInfo>

KLDiskSpaceValidator::KLDiskSpaceValidator(double minimumBytes)
    : KLDiskSpaceValidator(minimumBytes, KLUserDefaults::stringForKey(kPackageLocationKey))
{
}

KLDiskSpaceValidator::KLDiskSpaceValidator(double minimumBytes, QString location)
    : mMinimumBytes(minimumBytes), mLocation(std::move(location))
{
}

bool KLDiskSpaceValidator::hasDiskSpace() const
{
    // A library not made yet lies on the volume of the nearest folder above it.
    QString path = mLocation.isEmpty() ? QDir::homePath() : mLocation;
    while (!QFileInfo::exists(path) && QFileInfo(path).absolutePath() != path)
        path = QFileInfo(path).absolutePath();
    const std::optional<qint64> free = NSFileManagerServices::freeSpaceFromFileOnDrive(path);
    return !free || double(*free) >= mMinimumBytes;
}

platform::Error KLDiskSpaceValidator::diskFullError()
{
    return platform::Error::make(kDiskFullErrorDomain, kDiskFullErrorCode, QString());
}
