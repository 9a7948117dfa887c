// The main application. Its process-wide objects are made here, once, by
// KLMainProcess; nothing else installs shared instances.

#include "app/shell/KLMainProcess.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const KLMainProcess process;
    if (!process.problem().isEmpty())
        return EXIT_FAILURE;
    return application.exec();
}
