#pragma once

#include "helper/capture/KLDiskSpaceAlerts.h"
#include "helper/capture/KLDiskSpaceValidationDelegate.h"

#include "platform/foundation/Error.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Clock;
}

// Whether the volume of the library has room: checked before a picture is
// taken, and, as the guard of a recording, before it starts and while it
// runs. The guard checks again and again, sooner as the disk fills (every
// free/minimum/2 seconds while above the minimum, free/minimum seconds
// below), asks with the pause alert once when the free space falls below the
// minimum, and stops the recording below the critical limit.
//
// One rule on one path, the library location (its nearest existing folder
// while it is not made yet): free space that cannot be read neither stops
// nor refuses anything, and is logged once.
class KLDiskSpaceValidator
{
public:
    inline static const QString kDiskFullErrorDomain = QStringLiteral("QFDiskFullErrorDomain");
    static constexpr qint64 kDiskFullErrorCode = 7777;
    // How often unreadable free space is looked at again.
    static constexpr int kUnknownSpaceIntervalMs = 10'000;

    using FreeSpace = std::function<std::optional<qint64>(const QString &path)>;

    // The library of the settings ("PackageLoaction ").
    explicit KLDiskSpaceValidator(double minimumBytes);
    KLDiskSpaceValidator(double minimumBytes, QString location);
    // The recording guard, over the free space, the alerts and the clock
    // given (the file system's, message boxes and the steady clock when none
    // are).
    KLDiskSpaceValidator(FreeSpace freeSpace, std::shared_ptr<KLDiskSpaceAlerts> alerts, platform::Clock *clock = nullptr);
    ~KLDiskSpaceValidator();

    // At least the minimum is free (equal is enough).
    bool hasDiskSpace() const;
    // The error a capture reports when there is too little room.
    static platform::Error diskFullError();

    double minimumDiskSpace() const { return mMinimumBytes; }
    void setMinimumDiskSpace(double bytes) { mMinimumBytes = bytes; }
    double criticalDiskSpace() const { return mCriticalBytes; }
    void setCriticalDiskSpace(double bytes) { mCriticalBytes = bytes; }
    const QString &rootPath() const { return mLocation; }
    void setRootPath(const QString &path) { mLocation = path; }
    void setDelegate(KLDiskSpaceValidationDelegate *delegate) { mDelegate = delegate; }
    bool isDiskFullAlertShown() const { return mDiskFullAlertShown; }
    bool isCheckPending() const { return mTimer != nullptr; }

    // Before a recording: too little room shows the start alert, whose "OK"
    // gives the recording up, and answers false (nothing may start meanwhile).
    bool startFreeSpaceValidation();
    // Checks at once, then again and again until stopped.
    void startSpaceValidation();
    void stopSpaceValidation();
    void validateAvailableSpace();
    void startTimer(double freeBytes);
    void putUpDiskFullAlert();

private:
    std::optional<qint64> freeSpace() const;
    QString pausedMessage() const;
    // The recording was stopped: the disk is almost full, or full.
    QString stoppedMessage(double freeBytes) const;

    double mMinimumBytes = 0;
    double mCriticalBytes = 0;
    QString mLocation;
    FreeSpace mFreeSpace;
    std::shared_ptr<KLDiskSpaceAlerts> mAlerts;
    platform::Clock *mClock = nullptr;
    KLDiskSpaceValidationDelegate *mDelegate = nullptr;
    // The pending check: destroying it cancels it.
    std::unique_ptr<QObject> mTimer;
    bool mDiskFullAlertShown = false;
    bool mDiskFullAlertUp = false;
    mutable bool mUnknownLogged = false;
};
