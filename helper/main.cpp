// The helper application. Its process-wide objects are made here, once, by
// KLHelperProcess; nothing else installs shared instances.

#include "helper/shell/KLHelperProcess.h"

#include "platform/system/ProcessMemory.h"

#include "shared/ui/KLApplication.h"

#include <QEvent>

#include <cstdlib>

namespace {

// Runs the helper until it quits; the process's objects are gone when it returns.
int run(KLApplication &application)
{
    const KLHelperProcess process(&application);
    if (!process.problem().isEmpty())
        return EXIT_FAILURE;
    if (process.endsAtOnce())
        return process.exitStatus();
    return application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    platform::ProcessMemory::setUpAllocator();
    KLApplication application(argc, argv);
    const int status = run(application);
    // What those objects left to be deleted later goes now: no event loop is left to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
