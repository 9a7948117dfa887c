/*
 * Lets a benchmark wait on the main thread for an outside program or a request while that thread's
 * event loop keeps turning.
 */
#include "BenchTools.h"

#include "BenchApplication.h"

#include "QFRequest/QFRequestProtocol.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProcess>

namespace bench {

std::optional<QByteArray> runTool(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    ensureGuiApplication();
    QProcess tool;
    QEventLoop loop;
    QObject::connect(&tool, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&tool, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    tool.start(program, arguments);
    if (!tool.waitForStarted())
        return std::nullopt;
    tool.write(input);
    tool.closeWriteChannel();
    // A tool that has already ended has sent its signal before the loop runs, and exec() would
    // then wait for ever.
    if (tool.state() != QProcess::NotRunning)
        loop.exec();
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

void runToTheEnd(const std::shared_ptr<QFRequestProtocol> &request)
{
    QEventLoop loop;
    // Queued, so that a quit asked for before exec() still takes effect once the loop runs.
    request->notifyWhenFinished([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    loop.exec();
}

} // namespace bench
