#include "testsupport/ProgramDesktop.h"

#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/StatusNotifierWatcher.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

namespace {

const QString kOpenedFile = QStringLiteral("opened");

// An xdg-open that only writes down what it was asked to open.
bool writeOpener(const QString &folder)
{
    QFile script(folder + QStringLiteral("/xdg-open"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/" + kOpenedFile.toLatin1() + "\"\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

ProgramDesktop::ProgramDesktop(QSize screen)
    : display(XvfbDisplay::Options { screen, {} }), windows(display.displayName())
{
    auto panel = std::make_unique<StatusNotifierWatcher>();
    mPanel = panel.get();
    mPanelService = std::make_unique<BusService>(bus.address(), StatusNotifierWatcher::kServiceName,
                                                 StatusNotifierWatcher::kObjectPath, std::move(panel));
    mReady = mOpener.isValid() && writeOpener(mOpener.path()) && display.isRunning() && windows.startWindowManager()
        && mPanelService->isServing();
}

ProgramDesktop::~ProgramDesktop() = default;

QProcessEnvironment ProgramDesktop::environment(const QString &loggingRules) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.displayName()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    environment.insert(QStringLiteral("BROWSER"), mOpener.path() + QStringLiteral("/xdg-open"));
    environment.remove(QStringLiteral("DEFAULT_BROWSER"));
    return environment;
}

QStringList ProgramDesktop::openedAddresses() const
{
    QFile opened(mOpener.path() + QLatin1Char('/') + kOpenedFile);
    if (!opened.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(opened.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ProgramDesktop::statusItems() const
{
    return mPanel->registeredStatusNotifierItems();
}

bool ProgramDesktop::isKeyHeld(quint32 keysym, quint16 modifiers)
{
    return windows.isKeyHeldElsewhere(keysym, modifiers);
}

bool ProgramDesktop::waitUntilKeyHeld(quint32 keysym, quint16 modifiers)
{
    QElapsedTimer sinceLook;
    return testsupport::processEventsUntil([&] {
        if (sinceLook.isValid() && sinceLook.elapsed() < 250)
            return false;
        sinceLook.start();
        return isKeyHeld(keysym, modifiers);
    });
}

bool ProgramDesktop::pressKeyUntil(quint32 keysym, const QList<quint32> &modifierKeysyms, const std::function<bool()> &done,
                                   std::chrono::milliseconds afterEachPress)
{
    const int presses = int(std::max<qint64>(20 * 1000 / afterEachPress.count(), 5));
    for (int press = 0; press < presses && !done(); ++press) {
        windows.pressKey(keysym, modifierKeysyms);
        testsupport::processEventsUntil(done, afterEachPress);
    }
    return done();
}
