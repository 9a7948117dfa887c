#include "shared/jobs/KLJobWorker.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return KLJobWorker::run(QCoreApplication::arguments());
}
