#include "shared/jobs/KLJobWorker.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // A render draws annotations and their text into frames, never on a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return KLJobWorker::run(QCoreApplication::arguments());
}
