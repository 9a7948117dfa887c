/*
 * Asks an update service whether a newer version exists, on request or by a timer, and hands the
 * outcome to a completion. Manual and timed checks both go through qf_checkForUpdate() and come
 * back in answer(), which judges the reply, calls the completion and sets the next timer while
 * monitoring is on. Each timer fires once, and monitorAutoUpdate() then either checks or sets
 * another, going by the last check's time in the user defaults. mTimerContext stands for the
 * pending timer, so resetting it stops the timer.
 */
#include "QFAppUpdater/QFUpdateHandler.h"

#include "QFAppUpdater/QFAppUpdaterErrors.h"
#include "QFAppUpdaterSettings.h"

#include "QFBundle/BundleServices.h"
#include "QFCommunicator/QFCommunicationManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcUpdater, "pixmosa.updater")

platform::UserDefaults &defaults() { return platform::UserDefaults::standardUserDefaults(); }

// Why an answer cannot be read as the outcome of a check; null when it can.
platform::Error missingFields(const QVariantMap &answer)
{
    QStringList missing;
    if (!answer.contains(kQFAppUpdate_UpdateAvailability))
        missing.append(kQFAppUpdate_UpdateAvailability);
    // Only an available update needs a version and a URL, and an empty string counts as missing.
    // If just the URL is absent, the reason names that one key.
    if (answer.value(kQFAppUpdate_UpdateAvailability).toULongLong() == kQFUpdateAvailable)
        for (const QString &key : { kQFAppUpdate_ApplicationVersionAvailable, kQFAppUpdate_ApplicationDownloadURL })
            if (answer.value(key).toString().isEmpty())
                missing.append(key);
    if (missing.isEmpty())
        return platform::Error();
    return platform::Error(kQFAppUpdaterErrorDomain, kQFAppUpdater_serverStatusError,
                           { { platform::kLocalizedDescriptionKey,
                               QStringLiteral("The update service's answer could not be read.") },
                             { platform::kLocalizedFailureReasonKey,
                               QStringLiteral("It lacks %1.").arg(missing.join(QStringLiteral(", "))) } });
}

} // namespace

QFUpdateHandler::QFUpdateHandler(QUrl updateURL, const platform::Bundle &bundle, platform::Clock &clock,
                                 DateSource now)
    : mURL(std::move(updateURL)), mBundle(bundle), mClock(clock), mNow(std::move(now))
{
}

QFUpdateHandler::~QFUpdateHandler() = default;

bool QFUpdateHandler::readsTestAnswers() { return PIXMOSA_UPDATE_TEST_ANSWERS; }

// The shorter of the two periods, turned from seconds into milliseconds: a poll of 3600 with an
// mInterval of 60 gives 60000.
std::chrono::milliseconds QFUpdateHandler::timerPeriod() const
{
    const double poll = mTestMode ? kUpdateTestInterval : kUpdateInterval;
    return std::chrono::milliseconds(qint64(std::min(poll, double(mInterval)) * 1000));
}

void QFUpdateHandler::checkForUpdate(Completion completion)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    qf_stopAutomaticUpdateTimers();
    // A new pointer never equals mAutomaticCompletion, which is how answer() tells a manual check
    // and reports even a skipped version. The wrapper is never empty, so the skip mark is removed
    // after the answer also when the caller gave no completion.
    auto manual = std::make_shared<Completion>([completion = std::move(completion)](
                                                   quint64 status, const QVariantMap &info,
                                                   const platform::Error &error) {
        if (completion)
            completion(status, info, error);
        defaults().removeObjectForKey(kQFAppUpdate_SkipThisVersion);
    });
    qf_checkForUpdate(manual);
}

void QFUpdateHandler::cancelUpdate()
{
    if (mManager)
        mManager->cancelAllCommunicationTask();
    // The cancel counts as a check: the last check's time becomes now, so the next timed one waits
    // out mInterval again.
    if (mMonitoring)
        sv_restartTimers();
}

void QFUpdateHandler::remindmeLater()
{
    sv_restartTimers();
    defaults().removeObjectForKey(kQFAppUpdate_SkipThisVersion);
}

void QFUpdateHandler::remindmeLaterWithCompletion(Completion completion)
{
    mAutomaticCompletion = std::make_shared<Completion>(std::move(completion));
    remindmeLater();
}

// Monitoring is on afterwards even if it was off before. The last check's time stays as it was, so
// the skip does not put off the next check.
void QFUpdateHandler::skipThisVersion(const QString &version)
{
    qf_stopAutomaticUpdateTimers();
    mMonitoring = false;
    defaults().setObject(version, kQFAppUpdate_SkipThisVersion).ignore("a string is always stored");
    mMonitoring = true;
    qf_startAutomaticUpdateTimers();
}

void QFUpdateHandler::startAutomaticUpdateMonitoring(Completion completion)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    qf_stopAutomaticUpdateTimers();
    mAutomaticCompletion = std::make_shared<Completion>(std::move(completion));
    mMonitoring = true;
    scheduleAutoUpdateMonitor();
}

void QFUpdateHandler::stopAutomaticUpdateMonitoring()
{
    qf_stopAutomaticUpdateTimers();
    mMonitoring = false;
    mAutomaticCompletion.reset();
}

void QFUpdateHandler::scheduleAutoUpdateMonitor()
{
    mTimerContext = std::make_unique<QObject>();
    mClock.after(kFirstDecisionDelay, mTimerContext.get(), [this] { monitorAutoUpdate(); });
}

void QFUpdateHandler::monitorAutoUpdate()
{
    if (!mMonitoring)
        return;
    // The timer may fire before a check is due. With an mInterval of 3600, a last check 3600
    // seconds ago still waits and one 3601 seconds ago does not. Without a stored time, as on a
    // first run, the check is made at once.
    const QDateTime last = defaults().objectForKey(kQFUpdateLastCheckTime).toDateTime();
    if (last.isValid() && last.secsTo(mNow()) <= qint64(mInterval)) {
        qf_startAutomaticUpdateTimers();
        return;
    }
    // No timer is set on this path; answer() sets the next one when the reply is in.
    qf_checkForUpdate(mAutomaticCompletion);
}

void QFUpdateHandler::sv_restartTimers()
{
    defaults().setObject(mNow(), kQFUpdateLastCheckTime).ignore("a date is always stored");
    mMonitoring = true;
    qf_startAutomaticUpdateTimers();
}

void QFUpdateHandler::qf_startAutomaticUpdateTimers()
{
    qf_stopAutomaticUpdateTimers();
    if (mTestMode)
        qCInfo(lcUpdater) << "monitor auto update:" << timerPeriod().count() / 1000.0;
    mTimerContext = std::make_unique<QObject>();
    mClock.after(timerPeriod(), mTimerContext.get(), [this] { monitorAutoUpdate(); });
}

void QFUpdateHandler::qf_stopAutomaticUpdateTimers() { mTimerContext.reset(); }

QVariantMap QFUpdateHandler::requestParameters() const
{
    QVariantMap parameters;
    // A null string, as from a bundle without the entry, is left out of the request, while an
    // empty one is sent.
    const auto insert = [&](const QString &key, const QString &value) {
        if (!value.isNull())
            parameters.insert(key, value);
    };
    insert(kQFAppUpdate_AppIdentifier, BundleServices::applicationIdentifier(mBundle));
    insert(kQFAppUpdate_AppVersion, BundleServices::applicationVersion(mBundle));
    insert(kQFAppUpdate_AppName, mBundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleName")).toString());
    parameters.insert(kQFRequestType, 0);
    // Comes last, so that a value in mParameters replaces a standard one under the same key, the
    // request type included.
    for (auto it = mParameters.cbegin(); it != mParameters.cend(); ++it)
        parameters.insert(it.key(), it.value());
    return parameters;
}

void QFUpdateHandler::qf_checkForUpdate(std::shared_ptr<Completion> completion)
{
    if (!mManager)
        mManager = std::make_unique<QFCommunicationManager>();
    QFCommunicationRequest request(mURL);
    request.setRequestParameters(requestParameters());
    request.setShouldAppendDefaultParameters(mAppendDefaults);
    auto task = std::make_shared<QFCommunicationTask>(std::move(request));
    task->setTaskIdentifier(kQFUpdateTaskIdentifier);
    task->setShouldHandleTimeOutError(true);
    task->setTimeOutDurationInSeconds(kCheckTimeOutSeconds);
    // The reply may come after the handler is gone, so the callback holds a QPointer and does
    // nothing when it is null.
    QPointer<QFUpdateHandler> self(this);
    ++mChecksInFlight;
    mManager->addCommunicationTask(task, [self, completion](const QFCommunicationResponse &response) {
        if (self)
            self->answer(response, completion);
    });
}

// A reply is replaced only if the build allows it and test mode is on. A file that is missing or
// cannot be read leaves the service's reply in use.
QVariantMap QFUpdateHandler::testAnswer(const QVariantMap &answer) const
{
    if (!readsTestAnswers() || !mTestMode)
        return answer;
    const QString path = QDir::home().filePath(kTestAnswerFile);
    if (!QFile::exists(path))
        return answer;
    const platform::Result<QVariant> faked = platform::PropertyList::readFile(path);
    return faked ? faked->toMap() : answer;
}

void QFUpdateHandler::answer(const QFCommunicationResponse &response, const std::shared_ptr<Completion> &completion)
{
    --mChecksInFlight;
    const QVariantMap info = testAnswer(response.responseDictionary());
    platform::Error error = response.responseError();
    // With test answers in use the fields are not checked, so a test file may hold an incomplete
    // reply.
    if (!error && !(readsTestAnswers() && mTestMode))
        error = missingFields(info);
    const quint64 status = error ? quint64(kQFUpdateCheckFailed)
                                 : info.value(kQFAppUpdate_UpdateAvailability).toULongLong();
    // Compares the pointers, not the functions. The test for null matters because
    // mAutomaticCompletion may be null as well.
    const bool timed = completion && completion == mAutomaticCompletion;
    const bool skipped = status == kQFUpdateAvailable && timed
        && info.value(kQFAppUpdate_ApplicationVersionAvailable).toString()
            == defaults().stringForKey(kQFAppUpdate_SkipThisVersion);
    // Both tests are needed: the pointer is null when a timer runs without a completion ever set,
    // and the function in it is empty when the caller passed none.
    if (!skipped && completion && *completion)
        (*completion)(status, info, error);
    // Asked after the completion has run, as that may have stopped the monitoring, and then no new
    // timer may be set.
    if (!mMonitoring)
        return;
    // A failed check is no check: the next decision comes at the next period.
    if (error)
        qf_startAutomaticUpdateTimers();
    else
        sv_restartTimers();
}
