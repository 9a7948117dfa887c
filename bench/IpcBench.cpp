// Round trips over the link: both ends in this process, over real sockets, so
// each figure holds the work of both ends (encoding, the kernel's copies, decoding
// and dispatch) without the scheduler's wake-up of a second process.

#include "platform/ipc/LinkPair.h"

#include "platform/ipc/ServedObject.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Answers "ping" with nothing and "takeData:" with the size of the data it got.
class BenchObject final : public ServedObject
{
public:
    bool respondsToOperation(const QString &) const override { return true; }
    Result<QVariant> invokeOperation(const QString &operation, const QVariantList &arguments) override
    {
        if (operation == QLatin1String("takeData:"))
            return QVariant(qint64(arguments.value(0).toByteArray().size()));
        return QVariant();
    }
};

// The link needs an application object (its sockets are watched by the event
// loop) and a private runtime folder.
const LinkPair &benchPair()
{
    static const LinkPair pair = [] {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "pixmosa_bench";
            static char *argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        Result<LinkPair> created = LinkPair::create(QStringLiteral("BENCH.org.pixmosa.bench.Owner.1"),
                                                    std::make_shared<BenchObject>(),
                                                    QStringLiteral("BENCH.org.pixmosa.bench.Helper.1"),
                                                    std::make_shared<BenchObject>());
        if (!created)
            qFatal("cannot set up the link: %s", qPrintable(created.error().localizedDescription()));
        return std::move(created.value());
    }();
    return pair;
}

void BM_LinkSmallCall(benchmark::State &state)
{
    const LinkProxy &helper = benchPair().firstToSecond();
    for (auto _ : state) {
        Result<QVariant> result = helper.call(QStringLiteral("ping"), {qint64(1), QStringLiteral("ShowFlashLight")});
        if (!result)
            state.SkipWithError(qPrintable(result.error().localizedDescription()));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LinkSmallCall);

void BM_LinkCallWithTenMegabytes(benchmark::State &state)
{
    const LinkProxy &helper = benchPair().firstToSecond();
    const QByteArray image(10 << 20, '\x89');
    // The first large call also faults in the buffers that the later ones reuse.
    if (!helper.call(QStringLiteral("takeData:"), {image})) {
        state.SkipWithError("the data did not arrive");
        return;
    }
    for (auto _ : state) {
        Result<QVariant> result = helper.call(QStringLiteral("takeData:"), {image});
        if (!result || result->toLongLong() != image.size())
            state.SkipWithError("the data did not arrive whole");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(BM_LinkCallWithTenMegabytes)->Unit(benchmark::kMillisecond);

} // namespace
