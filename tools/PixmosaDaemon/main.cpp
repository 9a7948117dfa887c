#include "AppDelegate.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcLauncherMain, "pixmosa.tools.launcher")

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("PixmosaDaemon"));
    const AppDelegate delegate(AppDelegate::installedHelperProgram());
    QTimer::singleShot(AppDelegate::kLaunchDelayMs, &application, [&delegate] {
        if (const platform::Error error = delegate.launchHelperIfNeeded()) {
            qCWarning(lcLauncherMain).noquote() << "The helper could not be started:" << error.localizedDescription();
            QCoreApplication::exit(1);
            return;
        }
        QCoreApplication::exit(0);
    });
    return QCoreApplication::exec();
}
