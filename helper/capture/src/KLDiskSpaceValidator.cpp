/*
 * Compares the free space on the volume holding the library with a minimum, either once before
 * work starts or repeatedly during a recording. A check that finds enough, low or unreadable space
 * schedules the next one through the clock. Low space puts up one alert whose answer reaches the
 * delegate; critical space tells the delegate, shows a notice and ends the chain. Two flags tell
 * whether the low-space alert was ever put up and whether it still awaits an answer.
 */
#include "helper/capture/KLDiskSpaceValidator.h"

#include "helper/capture/KLDiskSpaceMessageBoxes.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/utilities/NSFileManagerServices.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDiskSpace, "pixmosa.helper.capture")

namespace {

constexpr qint64 kFirstButton = 1000;
constexpr qint64 kSecondButton = 1001;
constexpr qint64 kThirdButton = 1002;

QString localizedDiskString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Capture"));
}

// An alert that the recording cannot go on, with its one button.
KLAlertRequest stoppedAlert(const QString &message)
{
    KLAlertRequest alert;
    alert.messageText = message;
    alert.informativeText = localizedDiskString(QStringLiteral("Recording_Stopped_Due_To_Space_Message"));
    alert.defaultButton = localizedDiskString(QStringLiteral("OK"));
    return alert;
}

// A library not made yet lies on the volume of the nearest folder above it.
QString existingFolderOf(const QString &location)
{
    // An empty location means the home folder. The walk up stops at the root, where a path is its
    // own parent: with /home/a/Lib/New missing from Lib on, the result is /home/a.
    QString path = location.isEmpty() ? QDir::homePath() : location;
    while (!QFileInfo::exists(path) && QFileInfo(path).absolutePath() != path)
        path = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

KLDiskSpaceValidator::KLDiskSpaceValidator(double minimumBytes)
    : KLDiskSpaceValidator(minimumBytes, KLUserDefaults::stringForKey(kPackageLocationKey))
{
}

KLDiskSpaceValidator::KLDiskSpaceValidator(double minimumBytes, QString location)
    : mMinimumBytes(minimumBytes), mLocation(std::move(location)), mFreeSpace(&NSFileManagerServices::freeSpaceFromFileOnDrive), mAlerts(std::make_shared<KLDiskSpaceMessageBoxes>()), mClock(&platform::Clock::steady())
{
}

KLDiskSpaceValidator::KLDiskSpaceValidator(FreeSpace freeSpace, std::shared_ptr<KLDiskSpaceAlerts> alerts, platform::Clock *clock)
    : mLocation(KLUserDefaults::stringForKey(kPackageLocationKey)),
      mFreeSpace(freeSpace ? std::move(freeSpace) : FreeSpace(&NSFileManagerServices::freeSpaceFromFileOnDrive)),
      mAlerts(alerts ? std::move(alerts) : std::make_shared<KLDiskSpaceMessageBoxes>()),
      mClock(clock ? clock : &platform::Clock::steady())
{
}

KLDiskSpaceValidator::~KLDiskSpaceValidator()
{
    stopSpaceValidation();
}

std::optional<qint64> KLDiskSpaceValidator::freeSpace() const
{
    const std::optional<qint64> free = mFreeSpace(existingFolderOf(mLocation));
    // The exchange sets the flag on the first failure, so repeated checks log it once per
    // validator.
    if (!free && !std::exchange(mUnknownLogged, true))
        qCWarning(lcDiskSpace).noquote() << "the free space of" << mLocation << "cannot be read; recordings go on unchecked";
    return free;
}

bool KLDiskSpaceValidator::hasDiskSpace() const
{
    const std::optional<qint64> free = freeSpace();
    // Space that cannot be read counts as enough, so a failed query does not block work.
    return !free || double(*free) >= mMinimumBytes;
}

platform::Error KLDiskSpaceValidator::diskFullError()
{
    return platform::Error::make(kDiskFullErrorDomain, kDiskFullErrorCode, QString());
}

QString KLDiskSpaceValidator::pausedMessage() const
{
    return localizedDiskString(QStringLiteral("Recording_Paused_Due_To_Space_Title")).arg(KLAppInfo::appName());
}

QString KLDiskSpaceValidator::stoppedMessage(double freeBytes) const
{
    const QString key = freeBytes > 0 ? QStringLiteral("Recording_Stopped_Due_To_Space_Title") : QStringLiteral("Recording_Stopped_Due_To_Full_Disk_Title");
    return localizedDiskString(key).arg(KLAppInfo::appName());
}

bool KLDiskSpaceValidator::startFreeSpaceValidation()
{
    if (hasDiskSpace())
        return true;
    // The alert has one button, so the response is ignored and the recording is cancelled through
    // the delegate.
    mAlerts->show(stoppedAlert(localizedDiskString(QStringLiteral("Recording operation cannot be started!"))), [this](qint64) {
        if (mDelegate)
            mDelegate->didOptCancelRecording();
    });
    return false;
}

void KLDiskSpaceValidator::startSpaceValidation()
{
    stopSpaceValidation();
    validateAvailableSpace();
}

void KLDiskSpaceValidator::stopSpaceValidation()
{
    // mTimer does no timing: it is the context object passed to the clock with each check, and
    // dropping it is how a pending check is called off.
    mTimer.reset();
}

void KLDiskSpaceValidator::validateAvailableSpace()
{
    mTimer.reset();
    const std::optional<qint64> free = freeSpace();
    if (!free) {
        mTimer = std::make_unique<QObject>();
        mClock->after(std::chrono::milliseconds(kUnknownSpaceIntervalMs), mTimer.get(), [this] { validateAvailableSpace(); });
        return;
    }
    const double bytes = double(*free);
    if (bytes >= mMinimumBytes) {
        startTimer(bytes);
        return;
    }
    // With a minimum of 500 and a critical level of 100, 600 only schedules the next check, 300
    // also puts up the alert the first time, and 50 falls through to the end, where no further
    // check is scheduled.
    if (bytes >= mCriticalBytes) {
        startTimer(bytes);
        if (!mDiskFullAlertShown) {
            if (mDelegate)
                mDelegate->didHitMinimumDiskSapce();
            putUpDiskFullAlert();
        }
        return;
    }
    if (mDelegate)
        mDelegate->didHitCriticalDiskSpace();
    if (mDiskFullAlertUp) {
        // Taken away: no answer of the user follows.
        mDiskFullAlertUp = false;
        mAlerts->dismiss();
    }
    // An empty answer: the delegate has already been told, and nothing is left for the user to
    // decide.
    mAlerts->show(stoppedAlert(stoppedMessage(bytes)), {});
}

void KLDiskSpaceValidator::startTimer(double freeBytes)
{
    mTimer.reset();
    // Above the minimum the wait in seconds is half the ratio, otherwise the ratio itself. With a
    // minimum of 1000, 4000 free gives a ratio of 4 and a wait of 2 seconds, 1000 gives 1 second
    // and 500 gives half a second. A minimum of zero cannot be divided by and counts as a ratio of
    // 1.
    const double ratio = mMinimumBytes > 0 ? freeBytes / mMinimumBytes : 1.0;
    const double seconds = ratio > 1 ? ratio / 2 : ratio;
    mTimer = std::make_unique<QObject>();
    mClock->after(std::chrono::milliseconds(qint64(seconds * 1000)), mTimer.get(), [this] { validateAvailableSpace(); });
}

void KLDiskSpaceValidator::putUpDiskFullAlert()
{
    mDiskFullAlertShown = true;
    mDiskFullAlertUp = true;
    mAlerts->show({ pausedMessage(), localizedDiskString(QStringLiteral("Recording_Paused_Due_To_Space_Message")),
                    localizedDiskString(QStringLiteral("Stop")), localizedDiskString(QStringLiteral("Delete")),
                    localizedDiskString(QStringLiteral("CONTINUE")) },
                  [this](qint64 response) {
                      // Cleared before the delegate is told, so a later critical check does not
                      // dismiss an alert already answered.
                      mDiskFullAlertUp = false;
                      if (!mDelegate)
                          return;
                      if (response == kFirstButton)
                          mDelegate->didOptStopRecording();
                      else if (response == kSecondButton)
                          mDelegate->didOptCancelRecording();
                      else if (response == kThirdButton)
                          mDelegate->didOptContinueRecording();
                  });
}
