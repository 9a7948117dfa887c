#include "HelperDaemon.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcHelperDaemon, "pixmosa.tools.helperdaemon")

const QString kHelperProgram = QStringLiteral("PixmosaHelper");

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("PixmosaHelperDaemon"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Keeps the virtual audio device from staying the default output."));
    parser.addHelpOption();
    const QCommandLineOption owner(QStringLiteral("owner-program"),
                                   QStringLiteral("A program that may keep the device as the default (PixmosaHelper unless given)."),
                                   QStringLiteral("name"));
    parser.addOption(owner);
    parser.process(application);
    const QStringList owners = parser.isSet(owner) ? parser.values(owner) : QStringList { kHelperProgram };

    HelperDaemon daemon(owners);
    if (const platform::Error error = daemon.start()) {
        qCWarning(lcHelperDaemon).noquote() << "No sound server is guarded:" << error.localizedDescription();
        return 1;
    }
    qCInfo(lcHelperDaemon) << "guarding the default output";
    return QCoreApplication::exec();
}
