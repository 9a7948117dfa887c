// The main application. Its process-wide objects are made here, once, by
// KLMainProcess; nothing else installs shared instances.

#include "app/defaults/KLLibraryMenuActions.h"
#include "app/defaults/KLPreferencesUISession.h"
#include "app/shell/KLApplicationExt.h"
#include "app/shell/KLMainProcess.h"

#include "platform/system/ProcessMemory.h"

#include <QEvent>

#include <cstdlib>

namespace {

// Runs the application until it quits; the process's objects are gone when it returns.
int run(KLApplicationExt &application)
{
    const KLMainProcess process(&application, application.arguments().mid(1));
    if (!process.problem().isEmpty())
        return EXIT_FAILURE;
    if (process.handedOver())
        return EXIT_SUCCESS;
    // The preferences window's one entry, for the menus and the helper link.
    KLPreferencesUISession::sessionHandler();
    // The main menu's library commands.
    KLLibraryMenuActions::registerChooser([&application] { return application.appWindow(); });
    return application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    platform::ProcessMemory::setUpAllocator();
    platform::ProcessMemory::shareThreadHeaps();
    KLApplicationExt application(argc, argv);
    const int status = run(application);
    // What those objects left to be deleted later goes now: no event loop is left to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
