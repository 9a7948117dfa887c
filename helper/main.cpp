// The helper application. Its process-wide objects are made here, once, by
// KLHelperProcess; nothing else installs shared instances.

#include "helper/shell/KLHelperProcess.h"

#include "platform/system/ProcessMemory.h"

#include "shared/ui/KLApplication.h"

#include <cstdlib>

int main(int argc, char *argv[])
{
    platform::ProcessMemory::returnLargeBlocksWhenFreed();
    KLApplication application(argc, argv);
    const KLHelperProcess process(&application);
    if (!process.problem().isEmpty())
        return EXIT_FAILURE;
    if (process.endsAtOnce())
        return EXIT_SUCCESS;
    return application.exec();
}
