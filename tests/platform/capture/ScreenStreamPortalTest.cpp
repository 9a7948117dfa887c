#include "platform/capture/ScreenStreamPortal.h"

#include "platform/capture/CaptureError.h"
#include "platform/foundation/UserDefaults.h"
#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PipeWireVideoSource.h"
#include "testsupport/PortalAnswer.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/PrivatePipeWire.h"

#include <QDBusArgument>
#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <unistd.h>

using platform::ScreenStreamPortal;

// A stream of Start's results, "(ua{sv})", and the pairs of its properties, "(ii)".
struct CastStream
{
    uint node = 0;
    QVariantMap properties;
};
struct CastPair
{
    int first = 0;
    int second = 0;
};
Q_DECLARE_METATYPE(CastStream)
Q_DECLARE_METATYPE(CastPair)

QDBusArgument &operator<<(QDBusArgument &argument, const CastStream &stream)
{
    argument.beginStructure();
    argument << stream.node << stream.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, CastStream &stream)
{
    argument.beginStructure();
    argument >> stream.node >> stream.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const CastPair &pair)
{
    argument.beginStructure();
    argument << pair.first << pair.second;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, CastPair &pair)
{
    argument.beginStructure();
    argument >> pair.first >> pair.second;
    argument.endStructure();
    return argument;
}

// What the fake portal shares and answers, and what it was asked, between the
// test and the service's thread.
struct CastScript
{
    std::mutex mutex;
    uint startCode = 0;
    uint node = 0;
    QRect monitor;
    std::function<int()> connectPipeWire;
    int calls = 0;
    QVariantMap sourceOptions; // of the last SelectSources
    int sessions = 0;
    bool holdsStart = false; // the user does not answer
    bool asking = false;     // Start's question is open
    int closed = 0;          // questions closed by the caller
};

// The request object of a question the user does not answer; the caller may close it.
class FakeRequest : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    FakeRequest(std::shared_ptr<CastScript> script, QObject *parent) : QObject(parent), mScript(std::move(script)) {}

public Q_SLOTS:
    void Close()
    {
        const std::lock_guard lock(mScript->mutex);
        ++mScript->closed;
        mScript->asking = false;
    }

private:
    std::shared_ptr<CastScript> mScript;
};

// The desktop portal's ScreenCast interface as a test sets it up: the user
// "chooses" the script's node, or cancels or refuses as the script says;
// each session hands out a new restore token.
class FakeScreenCastPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.ScreenCast")
    Q_PROPERTY(uint AvailableCursorModes READ availableCursorModes)
    Q_PROPERTY(uint version READ version)

public:
    explicit FakeScreenCastPortal(std::shared_ptr<CastScript> script) : mScript(std::move(script)) {}

    uint availableCursorModes() const { return 1 | 2; }
    uint version() const { return 4; }

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap &options)
    {
        const QString session = portalObjectPath(message(), QStringLiteral("session"), options.value(QStringLiteral("session_handle_token")).toString());
        return answer(options, 0, { { QStringLiteral("session_handle"), session } });
    }

    QDBusObjectPath SelectSources(const QDBusObjectPath &, const QVariantMap &options)
    {
        {
            const std::lock_guard lock(mScript->mutex);
            mScript->sourceOptions = options;
        }
        return answer(options, 0, {});
    }

    QDBusObjectPath Start(const QDBusObjectPath &, const QString &, const QVariantMap &options)
    {
        uint code = 0;
        QVariantMap results;
        {
            const std::lock_guard lock(mScript->mutex);
            if (mScript->holdsStart)
                return ask(options);
            code = mScript->startCode;
            const QRect monitor = mScript->monitor;
            const QVariantMap properties { { QStringLiteral("position"), QVariant::fromValue(CastPair { monitor.x(), monitor.y() }) },
                                           { QStringLiteral("size"), QVariant::fromValue(CastPair { monitor.width(), monitor.height() }) } };
            results = { { QStringLiteral("streams"), QVariant::fromValue(QList<CastStream> { { mScript->node, properties } }) },
                        { QStringLiteral("restore_token"), QStringLiteral("token-%1").arg(++mScript->sessions) } };
        }
        return answer(options, code, code == 0 ? results : QVariantMap());
    }

    QDBusUnixFileDescriptor OpenPipeWireRemote(const QDBusObjectPath &, const QVariantMap &)
    {
        const int fd = mScript->connectPipeWire();
        QDBusUnixFileDescriptor remote(fd);
        ::close(fd);
        return remote;
    }

private:
    // The question stays open, its request object served until the caller closes it.
    QDBusObjectPath ask(const QVariantMap &options)
    {
        const QString path = portalObjectPath(message(), QStringLiteral("request"), options.value(QStringLiteral("handle_token")).toString());
        connection().registerObject(path, new FakeRequest(mScript, this), QDBusConnection::ExportAllSlots);
        mScript->asking = true;
        return QDBusObjectPath(path);
    }

    QDBusObjectPath answer(const QVariantMap &options, uint code, const QVariantMap &results)
    {
        {
            const std::lock_guard lock(mScript->mutex);
            ++mScript->calls;
        }
        return answerPortalRequest(message(), connection(), options, code, results, this);
    }

    std::shared_ptr<CastScript> mScript;
};

namespace {

// The frames a stream handed on, kept as pictures, waited for.
class Frames
{
public:
    platform::ScreenStream::FrameHandler handler()
    {
        return [this](const platform::ScreenFrame &frame) {
            {
                const std::lock_guard lock(mMutex);
                mLast = frame.image.image().copy();
                ++mCount;
            }
            mArrived.notify_all();
        };
    }

    // The latest frame once `count` have come; null when they did not.
    QImage waitFor(int count)
    {
        std::unique_lock lock(mMutex);
        mArrived.wait_for(lock, std::chrono::seconds(20), [&] { return mCount >= count; });
        return mCount >= count ? mLast : QImage();
    }

private:
    std::mutex mMutex;
    std::condition_variable mArrived;
    QImage mLast;
    int mCount = 0;
};

// A private bus with the fake portal, and a private PipeWire whose node of
// known colours is the monitor the user shares: twice the pixels of the
// screen Qt tells of, in each direction, as on a display scaled by 2.
struct CastSetup
{
    CastSetup()
    {
        qDBusRegisterMetaType<CastStream>();
        qDBusRegisterMetaType<QList<CastStream>>();
        qDBusRegisterMetaType<CastPair>();
        screen = QGuiApplication::primaryScreen()->geometry();
        pictures = screen.size() * 2;
        script->monitor = screen;
        script->connectPipeWire = [this] { return pipeWire.connect(); };
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(ScreenStreamPortal::kRestoreTokenKey);
    }

    bool serve()
    {
        if (!pipeWire.isRunning())
            return false;
        source = std::make_unique<PipeWireVideoSource>(pipeWire.connect(), pictures);
        const std::optional<quint32> node = source->waitForNode();
        if (!node)
            return false;
        script->node = *node;
        service = std::make_unique<BusService>(bus.address(), QStringLiteral("org.freedesktop.portal.Desktop"),
                                               QStringLiteral("/org/freedesktop/portal/desktop"),
                                               std::make_unique<FakeScreenCastPortal>(script));
        return service->isServing();
    }

    // The fake portal alone, for questions that end before any picture.
    bool serveWithoutPipeWire()
    {
        script->connectPipeWire = [] { return -1; };
        service = std::make_unique<BusService>(bus.address(), QStringLiteral("org.freedesktop.portal.Desktop"),
                                               QStringLiteral("/org/freedesktop/portal/desktop"),
                                               std::make_unique<FakeScreenCastPortal>(script));
        return service->isServing();
    }

    bool asking()
    {
        const std::lock_guard lock(script->mutex);
        return script->asking;
    }

    int closed()
    {
        const std::lock_guard lock(script->mutex);
        return script->closed;
    }

    QVariantMap sourceOptions()
    {
        const std::lock_guard lock(script->mutex);
        return script->sourceOptions;
    }

    int calls()
    {
        const std::lock_guard lock(script->mutex);
        return script->calls;
    }

    void answerStart(uint code)
    {
        const std::lock_guard lock(script->mutex);
        script->startCode = code;
    }

    // A rectangle of the screen in Qt's coordinates (y down) as the
    // capture code's global y-up points.
    QRectF globalArea(const QRect &rect) const
    {
        return QRectF(rect.x(), screen.height() - rect.y() - rect.height(), rect.width(), rect.height());
    }

    PrivateBus bus;
    PrivatePipeWire pipeWire { bus.address() };
    std::shared_ptr<CastScript> script = std::make_shared<CastScript>();
    std::unique_ptr<PipeWireVideoSource> source;
    std::unique_ptr<BusService> service;
    QRect screen;
    QSize pictures;
};

#define SKIP_WITHOUT_PIPEWIRE()          \
    if (!PrivatePipeWire::isAvailable()) \
    GTEST_SKIP() << "pipewire and wireplumber are not installed (scripts/install-deps)"

} // namespace

TEST(ScreenStreamPortal, CutsTheAreaOutOfTheSharedMonitorsPictures)
{
    SKIP_WITHOUT_PIPEWIRE();
    CastSetup setup;
    ASSERT_TRUE(setup.serve());
    ScreenStreamPortal stream(setup.bus.address());
    platform::ScreenStreamSettings settings;
    // 100 × 60 points about the middle of the screen, where the four colours meet.
    const QPoint middle = setup.screen.center() + QPoint(1, 1);
    settings.area = setup.globalArea(QRect(middle - QPoint(50, 30), QSize(100, 60)));
    ASSERT_EQ(stream.prepare(settings), platform::Error());
    ASSERT_EQ(stream.frameSize(), QSize(200, 120)) << "in the pictures' pixels";
    Frames frames;
    ASSERT_EQ(stream.start(frames.handler()), platform::Error());
    const QImage frame = frames.waitFor(3);
    stream.stop();
    ASSERT_FALSE(frame.isNull());
    ASSERT_EQ(frame.size(), QSize(200, 120));
    const QPoint origin = (middle - QPoint(50, 30)) * 2;
    for (const QPoint pixel : { QPoint(0, 0), QPoint(99, 59), QPoint(100, 0), QPoint(199, 59), QPoint(0, 60), QPoint(99, 119),
                                QPoint(100, 60), QPoint(199, 119) }) {
        SCOPED_TRACE(testing::Message() << pixel.x() << ", " << pixel.y());
        EXPECT_EQ(frame.pixel(pixel) | 0xff000000, PipeWireVideoSource::colourAt(origin + pixel, setup.pictures));
    }
    EXPECT_GE(stream.statistics().delivered, 3u);
}

TEST(ScreenStreamPortal, AsksOnceAndDrawsThePointerAsAsked)
{
    SKIP_WITHOUT_PIPEWIRE();
    CastSetup setup;
    ASSERT_TRUE(setup.serve());
    struct Case
    {
        bool drawsPointer;
        uint cursorMode;
        QVariant restoreToken; // what SelectSources is given
        QString kept;          // the token kept afterwards
    };
    for (const Case &c : { Case { true, 2, QVariant(), QStringLiteral("token-1") },
                           Case { false, 1, QStringLiteral("token-1"), QStringLiteral("token-2") } }) {
        SCOPED_TRACE(c.kept.toStdString());
        ScreenStreamPortal stream(setup.bus.address());
        platform::ScreenStreamSettings settings;
        settings.drawsPointer = c.drawsPointer;
        ASSERT_EQ(stream.prepare(settings), platform::Error());
        EXPECT_EQ(stream.frameSize(), setup.pictures) << "the whole monitor";
        const QVariantMap options = setup.sourceOptions();
        EXPECT_EQ(options.value(QStringLiteral("cursor_mode")).toUInt(), c.cursorMode);
        EXPECT_EQ(options.value(QStringLiteral("persist_mode")).toUInt(), 2u);
        EXPECT_EQ(options.value(QStringLiteral("types")).toUInt(), 1u) << "a monitor";
        EXPECT_EQ(options.value(QStringLiteral("restore_token")), c.restoreToken);
        EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey(ScreenStreamPortal::kRestoreTokenKey), c.kept);
    }
}

TEST(ScreenStreamPortal, ARefusedOrCancelledDialogIsARefusal)
{
    CastSetup setup;
    ASSERT_TRUE(setup.serveWithoutPipeWire());
    for (const uint code : { 1u, 2u }) {
        SCOPED_TRACE(code);
        setup.answerStart(code);
        ScreenStreamPortal stream(setup.bus.address());
        const platform::Error error = stream.prepare({});
        EXPECT_EQ(error.code(), platform::kCaptureRefused);
        EXPECT_EQ(stream.start([](const platform::ScreenFrame &) {}).code(), platform::kCaptureFailed) << "not prepared";
    }

    // Clicks are not highlighted where the desktop does not tell of them: the
    // user is not asked.
    const int calls = setup.calls();
    ScreenStreamPortal stream(setup.bus.address());
    platform::ScreenStreamSettings settings;
    settings.highlightsClicks = true;
    EXPECT_EQ(stream.prepare(settings).code(), platform::kCaptureUnsupported);
    EXPECT_EQ(setup.calls(), calls);
}

TEST(ScreenStreamPortal, AStopWhileTheUserIsAskedWithdrawsTheQuestion)
{
    CastSetup setup;
    setup.script->holdsStart = true;
    ASSERT_TRUE(setup.serveWithoutPipeWire());
    // Far longer than the stop takes: the question never ends on its own.
    ScreenStreamPortal stream(setup.bus.address(), std::chrono::minutes(1));
    // The stop comes from the event loop prepare() runs while it waits, as
    // the user's Stop reaches the helper.
    QTimer stopOnceAsked;
    QObject::connect(&stopOnceAsked, &QTimer::timeout, [&] {
        if (!setup.asking())
            return;
        stopOnceAsked.stop();
        stream.stop();
    });
    stopOnceAsked.start(10);
    // Refused, not failed as a question the portal never answered in time.
    EXPECT_EQ(stream.prepare({}).code(), platform::kCaptureRefused);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return setup.closed() == 1; }, std::chrono::seconds(20)))
        << "the portal's request was closed";
}

#include "ScreenStreamPortalTest.moc"
