#include "BenchApplication.h"

#include <QApplication>
#include <QCoreApplication>

namespace bench {

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pixmosa_bench";
    static char *argv[] = { name, nullptr };
    // A widget application, which the browser benchmarks need and every
    // other benchmark takes as a GUI application.
    new QApplication(argc, argv);
}

void runMainThreadWork()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace bench
