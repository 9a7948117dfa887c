// A worker program whose job kinds misbehave on purpose, beside the kinds of
// the shipped worker.
#include "shared/jobs/KLJobKind.h"
#include "shared/jobs/KLJobWorker.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

// Leaves part of its output on the disk before it goes.
void writePart(const QString &outputPath)
{
    QFile output(outputPath);
    if (output.open(QIODevice::WriteOnly))
        output.write(QByteArray(64 * 1024, 'x'));
}

// "abortMidway": writes part of the output, reports, then aborts, as a
// decoder that trips over a damaged file.
class AbortMidwayKind : public KLJobKind
{
public:
    platform::Error run(const QStringList &, const QString &outputPath, KLJobContext &context) override
    {
        writePart(outputPath);
        context.reportProgress(0.5, QStringLiteral("halfway"));
        std::abort();
    }
};

// "ignoreCancel": writes part of the output and then works on without ever
// looking at the cancel request, for half a minute at most.
class IgnoreCancelKind : public KLJobKind
{
public:
    platform::Error run(const QStringList &, const QString &outputPath, KLJobContext &context) override
    {
        writePart(outputPath);
        context.reportProgress(0.1, QStringLiteral("busy"));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 30000)
            QThread::msleep(10);
        return {};
    }
};

// "printToStandardOutput": prints into its standard output as libraries do,
// then writes "done".
class PrintToStandardOutputKind : public KLJobKind
{
public:
    platform::Error run(const QStringList &, const QString &outputPath, KLJobContext &) override
    {
        for (int line = 0; line < 3; ++line)
            std::printf("a library's message %d\n", line);
        std::fflush(stdout);
        QFile output(outputPath);
        if (!output.open(QIODevice::WriteOnly) || output.write("done") != 4)
            return platform::Error::make(QStringLiteral("test"), 1, QStringLiteral("no output"));
        return {};
    }
};

PLATFORM_REGISTER_CLASS(KLJobKind, AbortMidwayKind, "abortMidway");
PLATFORM_REGISTER_CLASS(KLJobKind, IgnoreCancelKind, "ignoreCancel");
PLATFORM_REGISTER_CLASS(KLJobKind, PrintToStandardOutputKind, "printToStandardOutput");

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return KLJobWorker::run(QCoreApplication::arguments());
}
