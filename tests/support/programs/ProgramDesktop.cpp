#include "testsupport/ProgramDesktop.h"

#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/StatusNotifierWatcher.h"

#include <QElapsedTimer>
#include <algorithm>

ProgramDesktop::ProgramDesktop(QSize screen)
    : display(XvfbDisplay::Options { screen, {} }), windows(display.displayName())
{
    auto panel = std::make_unique<StatusNotifierWatcher>();
    mPanel = panel.get();
    mPanelService = std::make_unique<BusService>(bus.address(), StatusNotifierWatcher::kServiceName,
                                                 StatusNotifierWatcher::kObjectPath, std::move(panel));
    mReady = display.isRunning() && windows.startWindowManager() && mPanelService->isServing();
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
    return environment;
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
