/*
 * Keeps the calling thread's events running until mStop is set.
 */
#include "shared/utilities/KLAsynchrnousWait.h"

#include <QCoreApplication>
#include <QEventLoop>

void KLAsynchrnousWait::wait()
{
    while (!mStop)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, kSliceMs);
}
