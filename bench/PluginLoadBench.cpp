// The plug-in host loading three site plug-in bundles and answering the
// first classForRequest, beside a plain dlopen and symbol lookup of the same
// libraries. A library loads once a process, so every round loads fresh
// copies of the test site's bundle under names of their own: both sides pay
// for a real load, and the host's extra is its reading of the Info.plists.
#include "BenchApplication.h"

#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/sitecontract/KLSiteInterface.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dlfcn.h>

namespace {

constexpr int kBundles = 3;
const QString kTestBundle = QStringLiteral("TestSite.plugin");

// Three copies of the test site's bundle in a new folder, each library under
// a name of its own; the paths of their libraries.
QStringList copyBundles(const QString &folder, int round)
{
    const QString source = QDir(KLPublishRequestProcessor::builtInPlugInsPath()).filePath(kTestBundle);
    QFile plist(QDir(source).filePath(QStringLiteral("Info.plist")));
    plist.open(QIODevice::ReadOnly);
    const QByteArray info = plist.readAll();
    QStringList libraries;
    for (int index = 0; index < kBundles; ++index) {
        const QString name = QStringLiteral("Site%1x%2").arg(round).arg(index);
        const QString bundle = QDir(folder).filePath(name + QStringLiteral(".plugin"));
        QDir().mkpath(bundle);
        const QString library = QDir(bundle).filePath(name + QStringLiteral(".so"));
        QFile::copy(QDir(source).filePath(QStringLiteral("TestSite.so")), library);
        QFile out(QDir(bundle).filePath(QStringLiteral("Info.plist")));
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray(info).replace("TestSite.so", (name + QStringLiteral(".so")).toUtf8()));
        libraries.append(library);
    }
    return libraries;
}

void BM_PluginLoadThreeBundlesThroughTheHost(benchmark::State &state)
{
    bench::ensureGuiApplication();
    QTemporaryDir root;
    std::vector<std::unique_ptr<KLPublishRequestProcessor>> hosts; // libraries stay loaded
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = root.filePath(QString::number(++round));
        copyBundles(folder, round);
        state.ResumeTiming();
        auto host = std::make_unique<KLPublishRequestProcessor>(folder);
        const auto &sites = host->getPlugins();
        if (sites.isEmpty())
            state.SkipWithError("no plug-in loaded");
        else
            benchmark::DoNotOptimize(sites.begin().value()->classForRequest(kUploadRequestType));
        hosts.push_back(std::move(host));
    }
}
BENCHMARK(BM_PluginLoadThreeBundlesThroughTheHost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void BM_PluginLoadPeerPlainDlopen(benchmark::State &state)
{
    bench::ensureGuiApplication();
    QTemporaryDir root;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        const QStringList libraries = copyBundles(root.filePath(QString::number(round)), round);
        state.ResumeTiming();
        for (const QString &library : libraries) {
            void *handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                state.SkipWithError(dlerror());
                break;
            }
            benchmark::DoNotOptimize(dlsym(handle, "qt_plugin_instance"));
        }
    }
}
BENCHMARK(BM_PluginLoadPeerPlainDlopen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace
