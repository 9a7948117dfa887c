/*
 * Runs one job inside the worker process. The kind is looked up by name in the class registry and
 * run against a context that carries progress and cancel requests over the worker channel.
 * Whatever it returns becomes one final report, which is sent last, after the output of a job that
 * did not finish has been removed.
 */
#include "shared/jobs/KLJobWorker.h"

#include "KLJobsLog.h"
#include "shared/jobs/KLJob.h"
#include "shared/jobs/KLJobKind.h"

#include "platform/av/MediaEngine.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/jobs/WorkerChannel.h"

#include <QFile>
#include <algorithm>

namespace {
constexpr int kUsageExitStatus = 2;

class ChannelContext : public KLJobContext
{
public:
    explicit ChannelContext(platform::WorkerChannel &channel)
        : mChannel(channel)
    {
    }

    void reportProgress(double fraction, const QString &text) override
    {
        mChannel.send(platform::WorkerReport::progress(std::clamp(fraction, 0.0, 1.0), text));
    }

    bool isCancelled() override { return mChannel.isCancelRequested(); }

    platform::MediaEngine &mediaEngine() override
    {
        // Loaded on first use and then kept, so a kind that never asks for the engine runs without
        // loading it.
        if (!mEngine)
            mEngine = platform::MediaEngine::load();
        return *mEngine;
    }

private:
    platform::WorkerChannel &mChannel;
    std::unique_ptr<platform::MediaEngine> mEngine;
};

platform::WorkerReport runKind(const QString &name, const QStringList &arguments, const QString &outputPath,
                               platform::WorkerChannel &channel)
{
    platform::Result<std::unique_ptr<KLJobKind>> kind = platform::ClassRegistry<KLJobKind>::shared().create(name);
    if (!kind) {
        return platform::WorkerReport::failed(platform::Error::make(kKLJobErrorDomain, kKLJobUnknownKind,
                                                                    QStringLiteral("No job kind is named “%1”.").arg(name)));
    }
    ChannelContext context(channel);
    const platform::Error error = (*kind)->run(arguments, outputPath, context);
    // A cancelled run comes back as an error too, so this test stands before the general one,
    // which would report it as a failure.
    if (KLJobKind::isCancelledError(error))
        return platform::WorkerReport::cancelled();
    if (error)
        return platform::WorkerReport::failed(error);
    return platform::WorkerReport::finished();
}
} // namespace

int KLJobWorker::run(const QStringList &arguments)
{
    // The program's own name counts as the first argument; what follows the output path goes to
    // the kind unchanged.
    if (arguments.size() < 3) {
        qCCritical(lcJobs) << "usage:" << arguments.value(0) << "<kind> <output path> [argument…]";
        return kUsageExitStatus;
    }
    platform::WorkerChannel channel;
    const QString outputPath = arguments.at(2);
    const platform::WorkerReport report = runKind(arguments.at(1), arguments.mid(3), outputPath, channel);
    // The job removes an unfinished output too; this covers a job that has gone.
    if (report.kind != platform::WorkerReport::Kind::Finished)
        QFile::remove(outputPath);
    channel.send(report);
    // Failed and cancelled jobs end with 0 as well, since the report tells the outcome and
    // KLWorkerJob accepts it only with exit code 0.
    return 0;
}
