#include "helper/shell/KLFrontApplication.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/ActiveWindow.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcFront, "pixmosa.helper.front")

} // namespace

KLFrontApplication::KLFrontApplication(platform::ActiveWindow &windows, BundleIdentifierOfProcess bundleIdentifierOf)
    : mWindows(windows), mBundleIdentifierOf(std::move(bundleIdentifierOf))
{
    mWindows.setChangeHandler([this](const platform::ActiveWindow::Window &previous, const platform::ActiveWindow::Window &) {
        if (previous.id != 0)
            didDeactivateApp(previous.id, previous.pid);
    });
}

KLFrontApplication::~KLFrontApplication()
{
    mWindows.setChangeHandler({});
}

bool KLFrontApplication::isTheSuitesOwn(qint64 pid) const
{
    const QString identifier = pid > 0 ? mBundleIdentifierOf(pid) : QString();
    return identifier == KLAppInfo::appBundleIdentifier() || identifier == KLAppInfo::helperAppBundleIdentifier();
}

void KLFrontApplication::didDeactivateApp(quint32 window, qint64 pid)
{
    if (!isTheSuitesOwn(pid))
        KLUserDefaults::setObject(QString::number(window), kFrontApplicationKey);
}

void KLFrontApplication::rememberActiveApplication(bool evenTheSuitesOwn)
{
    const platform::ActiveWindow::Window active = mWindows.active();
    if (active.id != 0 && (evenTheSuitesOwn || !isTheSuitesOwn(active.pid)))
        KLUserDefaults::setObject(QString::number(active.id), kFrontApplicationKey);
}

bool KLFrontApplication::isMainApplicationActive()
{
    const qint64 pid = mWindows.active().pid;
    return pid > 0 && mBundleIdentifierOf(pid) == KLAppInfo::appBundleIdentifier();
}

void KLFrontApplication::activateFrontMostApp()
{
    bool isNumber = false;
    const quint32 window = KLUserDefaults::stringForKey(kFrontApplicationKey).toUInt(&isNumber);
    if (!isNumber || window == 0)
        return;
    if (const platform::Error error = mWindows.activate(window); !error.isNull())
        qCInfo(lcFront).noquote() << "the application in front before the capture was not activated:"
                                  << error.localizedDescription();
}
