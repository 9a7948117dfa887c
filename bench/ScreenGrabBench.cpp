// Grabbing a whole 2560 × 1440 screen from an Xvfb server of the benchmark's
// own: through shared memory (MIT-SHM), through plain GetImage (a server
// without MIT-SHM, as over a remote display), and grabbed then encoded as
// PNG, beside ImageMagick's `import -window root` writing a PNG of the same
// screen as the floor of a whole grab-and-encode program (skipped where
// ImageMagick is not installed). The screen shows flat window areas and a
// noisy band, as a desktop with a photo would.

#include "BenchSizes.h"

#include "platform/capture/ScreenGrabberXcb.h"
#include "platform/graphics/ImageIO.h"
#include "testsupport/XvfbDisplay.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <random>
#include <vector>
#include <xcb/xcb.h>

namespace {

const QRectF kWholeScreen(0, 0, 2560, 1440);

// Fills the server's screen: windows of flat colours and a band of noise.
void paintDesktop(const QByteArray &display)
{
    xcb_connection_t *c = xcb_connect(display.constData(), nullptr);
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const auto window = [&](int x, int y, int w, int h, uint32_t colour) {
        const xcb_window_t id = xcb_generate_id(c);
        const uint32_t values[] = { colour };
        xcb_create_window(c, XCB_COPY_FROM_PARENT, id, screen->root, int16_t(x), int16_t(y), uint16_t(w),
                          uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(c, id);
        return id;
    };
    window(0, 0, bench::kScreenSize.width(), bench::kScreenSize.height(), 0xececec);
    window(100, 70, 1340, 880, 0xffffff);
    window(100, 70, 1340, 50, 0xdcdce0);
    window(1510, 160, 940, 1200, 0x282a36);
    const xcb_window_t photo = window(140, 1000, 1250, 400, 0);
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> noise(0, 0xffffff);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, photo, 0, nullptr);
    std::vector<uint32_t> row(1250 * 20);
    for (int y = 0; y < 400; y += 20) {
        for (uint32_t &pixel : row)
            pixel = noise(random);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, photo, gc, 1250, 20, 0, int16_t(y), 0, 24,
                      uint32_t(row.size() * 4), reinterpret_cast<const uint8_t *>(row.data()));
    }
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // The windows stay while the connection does, for the life of the benchmark.
}

// A server with or without shared memory, painted, for the whole run.
const XvfbDisplay &server(bool sharedMemory)
{
    const auto start = [](bool withShm) {
        XvfbDisplay::Options options;
        options.size = bench::kScreenSize;
        if (!withShm)
            options.arguments = { QStringLiteral("-extension"), QStringLiteral("MIT-SHM") };
        auto *display = new XvfbDisplay(options);
        if (display->isRunning())
            paintDesktop(display->displayName());
        return display;
    };
    static const std::unique_ptr<XvfbDisplay> withShm(start(true));
    static const std::unique_ptr<XvfbDisplay> withoutShm(start(false));
    return sharedMemory ? *withShm : *withoutShm;
}

void grabScreen(benchmark::State &state, bool sharedMemory, bool encode)
{
    const XvfbDisplay &display = server(sharedMemory);
    if (!display.isRunning()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    platform::ScreenGrabberXcb grabber(display.displayName());
    if (grabber.usesSharedMemory() != sharedMemory) {
        state.SkipWithError("the server's shared memory is not as asked");
        return;
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        const platform::Result<QImage> image = grabber.grabRect(kWholeScreen, false);
        if (!image || image->size() != bench::kScreenSize) {
            state.SkipWithError("the grab failed");
            return;
        }
        if (encode)
            bytes = platform::ImageIO::encode(*image, platform::ImageFileFormat::PNG).valueOr({}).size();
        benchmark::DoNotOptimize(image->constBits());
    }
    if (encode)
        state.counters["bytes"] = double(bytes);
}

void BM_GrabScreenSharedMemory(benchmark::State &state)
{
    grabScreen(state, true, false);
}
BENCHMARK(BM_GrabScreenSharedMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrabScreenGetImage(benchmark::State &state)
{
    grabScreen(state, false, false);
}
BENCHMARK(BM_GrabScreenGetImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrabScreenAndEncodePng(benchmark::State &state)
{
    grabScreen(state, true, true);
}
BENCHMARK(BM_GrabScreenAndEncodePng)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ImportWindowRootPng(benchmark::State &state)
{
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    const XvfbDisplay &display = server(true);
    if (import.isEmpty() || !display.isRunning()) {
        state.SkipWithError("ImageMagick's import is not installed");
        return;
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("root.png"));
    for (auto _ : state) {
        QProcess process;
        process.start(import, { QStringLiteral("-display"), QString::fromLatin1(display.displayName()), QStringLiteral("-window"), QStringLiteral("root"), file });
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("import failed");
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_ImportWindowRootPng)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
