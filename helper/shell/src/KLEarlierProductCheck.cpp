#include "helper/shell/KLEarlierProductCheck.h"

#include "KLHelperStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/StringFormat.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcEarlier, "pixmosa.helper.earlier")

QStringList earlierProductIdentifiers()
{
    return KLValue::kelvanoAppBundleIdentifiers() << KLAppInfo::helperKelvanoAppBundleIdentifier();
}

void showAlert(const QString &title, const QString &message, const QString &appName)
{
    KLAlertRequest alert;
    alert.messageText = title;
    alert.informativeText = message;
    alert.defaultButton = platform::formatString(QStringLiteral("%@ %@"), { localizedHelperString(QStringLiteral("Quit")), appName });
    KLAlertPresenter::show(alert);
}

} // namespace

KLEarlierProductCheck::KLEarlierProductCheck(ProcessesOf processesOf, Terminate terminate, std::chrono::milliseconds delay)
    : mProcessesOf(std::move(processesOf)), mTerminate(std::move(terminate)), mDelay(delay)
{
}

void KLEarlierProductCheck::validateAppLaunch(bool mainAppConnected, Completion completion,
                                              std::function<void()> quitTaskCompleted)
{
    mCompletion = std::move(completion);
    mQuitTaskCompleted = std::move(quitTaskCompleted);
    if (mainAppConnected) {
        finish(true);
        return;
    }
    QTimer::singleShot(mDelay, this, [this] { check(); });
}

bool KLEarlierProductCheck::isKelvanoInstancesActive() const
{
    return !mProcessesOf(earlierProductIdentifiers()).isEmpty();
}

void KLEarlierProductCheck::check()
{
    if (!isKelvanoInstancesActive()) {
        finish(true);
        return;
    }
    const QString earlier = KLAppInfo::kelvanoAppName();
    showAlert(formattedHelperString(QStringLiteral("Old App is running Error Title"), { earlier }),
              formattedHelperString(QStringLiteral("Old App is running Error Message"), { KLAppInfo::appName(), earlier }),
              earlier);
    const bool ended = quitKelvano();
    if (!ended) {
        qCWarning(lcEarlier).noquote() << "the earlier product did not quit; the helper quits";
        showAlert(localizedHelperString(QStringLiteral("Kelvano_In_Use")),
                  localizedHelperString(QStringLiteral("Kelvano_In_Use_Message")), KLAppInfo::appName());
    }
    if (mQuitTaskCompleted)
        mQuitTaskCompleted();
    finish(ended);
}

bool KLEarlierProductCheck::quitKelvano()
{
    bool ended = true;
    for (const QStringList &identifiers :
         { KLValue::kelvanoAppBundleIdentifiers(), QStringList { KLAppInfo::helperKelvanoAppBundleIdentifier() } }) {
        for (const qint64 pid : mProcessesOf(identifiers))
            ended = mTerminate(pid) && ended;
    }
    return ended && !isKelvanoInstancesActive();
}

void KLEarlierProductCheck::finish(bool mayRun)
{
    if (const Completion completion = std::exchange(mCompletion, {}))
        completion(mayRun);
}
