// A second process for the tests of user defaults that processes share: sets
// <count> integer keys "<prefix><i>" = i in <domain>, saving after each one; or,
// with "--quit", without saving and then quits through the event loop, leaving
// the changes to the save at exit.
// Usage: UserDefaultsWriter <domain> <prefix> <count> [--quit]

#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: %s <domain> <prefix> <count> [--quit]\n", argv[0]);
        return 2;
    }
    const bool quit = arguments.contains(QStringLiteral("--quit"));
    platform::UserDefaults &defaults = platform::UserDefaults::forDomain(arguments[1]);
    const int count = arguments[3].toInt();
    for (int i = 0; i < count; ++i) {
        defaults.setInteger(i, arguments[2] + QString::number(i));
        if (quit)
            continue;
        if (const platform::Error error = defaults.synchronize()) {
            std::fprintf(stderr, "%s\n", qPrintable(error.localizedDescription()));
            return 1;
        }
    }
    if (!quit)
        return 0;
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
