/*
 * Opens a screen cast by taking the portal through CreateSession, SelectSources and Start, each
 * sent by call(), which waits for the answer through a PortalRequest; the PipeWire descriptor is
 * then fetched with a direct call. Each step needs the one before, and the first failure ends
 * open() with its error. mSession, set after the first step, is the session that the later steps
 * name and the destructor closes. mPending points to the request being waited for, which lets
 * cancel() end that wait from code the nested event loop runs.
 */
#include "ScreenCastPortal.h"

#include "CaptureLog.h"
#include "PortalRequest.h"
#include "platform/capture/CaptureError.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace platform {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenCastInterface = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString kPortalSessionInterface = QStringLiteral("org.freedesktop.portal.Session");

enum SourceType : uint { kMonitor = 1 };
// Bits of the portal's mask: an AvailableCursorModes of 3 offers both of these, 2 just the
// embedded pointer.
enum CursorMode : uint { kCursorHidden = 1,
                         kCursorEmbedded = 2 };
// Kept until the user takes the permission back.
constexpr uint kPersistUntilRevoked = 2;
// The first version of the interface that keeps permissions.
constexpr uint kPersistingVersion = 4;

// A pair of integers of a stream's properties, "(ii)".
std::optional<QPoint> pairOf(const QVariant &value)
{
    // A property the portal left out is an invalid QVariant and ends here as no value.
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    int first = 0;
    int second = 0;
    argument.beginStructure();
    argument >> first >> second;
    argument.endStructure();
    return QPoint(first, second);
}

struct PortalStream
{
    quint32 node = 0;
    QVariantMap properties;
};

// The streams of Start's results, "a(ua{sv})".
QList<PortalStream> streamsOf(const QVariant &value)
{
    QList<PortalStream> streams;
    if (!value.canConvert<QDBusArgument>())
        return streams;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginArray();
    // Each element is a structure of the node id and its property map; the begin and end calls
    // have to pair up for the argument to reach the next element.
    while (!argument.atEnd()) {
        PortalStream stream;
        argument.beginStructure();
        argument >> stream.node >> stream.properties;
        argument.endStructure();
        streams.append(stream);
    }
    argument.endArray();
    return streams;
}

} // namespace

ScreenCastPortal::ScreenCastPortal(QDBusConnection bus, QString backendName, std::chrono::milliseconds timeout)
    : mBus(std::move(bus)), mBackendName(std::move(backendName)), mTimeout(timeout)
{
}

ScreenCastPortal::~ScreenCastPortal()
{
    // There is nothing to close when open() was not called or failed before a session existed.
    if (mSession.isEmpty())
        return;
    const QDBusMessage close = QDBusMessage::createMethodCall(kPortalService, mSession, kPortalSessionInterface, QStringLiteral("Close"));
    // Sent without waiting for an answer, so destruction does not block.
    mBus.send(close);
}

void ScreenCastPortal::cancel()
{
    // Set only during the wait in call(), which turns the cancelled response that close() stores
    // into kCaptureRefused.
    if (mPending)
        mPending->close();
}

Error ScreenCastPortal::failure(const QString &description) const
{
    return captureError(kCaptureFailed, mBackendName, description);
}

// Asks with a blocking call of up to mTimeout. A property that can't be read gives 0, which
// sourceOptions() takes as a portal without the feature.
uint ScreenCastPortal::property(const QString &name) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(kPortalService, kPortalObject, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kScreenCastInterface << name;
    const QDBusReply<QDBusVariant> reply = mBus.call(get, QDBus::Block, int(mTimeout.count()));
    return reply.isValid() ? reply.value().variant().toUInt() : 0;
}

QVariantMap ScreenCastPortal::sourceOptions(const Request &request) const
{
    QVariantMap options { { QStringLiteral("types"), uint(kMonitor) }, { QStringLiteral("multiple"), false } };
    // Portals before the cursor modes draw the pointer as they will.
    if (const uint modes = property(QStringLiteral("AvailableCursorModes")); modes != 0) {
        // With modes 3 and the pointer wanted, 3 & 2 is 2 and the mode is set. With modes 2 and no
        // pointer wanted, 2 & 1 is 0: the option is left out, and the cast goes on after a
        // warning.
        const uint wanted = request.embedsPointer ? kCursorEmbedded : kCursorHidden;
        if (modes & wanted)
            options.insert(QStringLiteral("cursor_mode"), wanted);
        else
            qCWarning(lcCapture).noquote() << mBackendName << "cannot" << (request.embedsPointer ? "draw" : "leave out")
                                           << "the pointer: the desktop portal offers cursor modes" << modes;
    }
    // A version of 3, or the 0 of a failed read, sends neither option, so a restore token given in
    // the request goes unused.
    if (property(QStringLiteral("version")) >= kPersistingVersion) {
        options.insert(QStringLiteral("persist_mode"), kPersistUntilRevoked);
        if (!request.restoreToken.isEmpty())
            options.insert(QStringLiteral("restore_token"), request.restoreToken);
    }
    return options;
}

Result<ScreenCastPortal::Session> ScreenCastPortal::open(const Request &request)
{
    // Asked first, so that a missing bus is reported as kCaptureUnavailable and not as the
    // kCaptureFailed of a first call that can't be sent.
    if (!mBus.isConnected())
        return captureError(kCaptureUnavailable, mBackendName, QStringLiteral("There is no session bus."));
    // The object's address keeps the token apart from those of other ScreenCastPortal objects
    // alive in this process.
    const QString sessionToken = QStringLiteral("pixmosa_session%1").arg(quintptr(this));
    const Result<QVariantMap> created = call(QStringLiteral("CreateSession"), {}, { { QStringLiteral("session_handle_token"), sessionToken } });
    if (!created)
        return created.error();
    // Stored before the later steps, so that the destructor closes the session even when one of
    // them fails.
    mSession = created->value(QStringLiteral("session_handle")).toString();
    if (mSession.isEmpty())
        return failure(QStringLiteral("The desktop portal made no screen cast session."));
    const QVariantList session { QVariant::fromValue(QDBusObjectPath(mSession)) };
    if (const Result<QVariantMap> selected = call(QStringLiteral("SelectSources"), session, sourceOptions(request)); !selected)
        return selected.error();
    const Result<QVariantMap> started = call(QStringLiteral("Start"), session + QVariantList { QString() }, {});
    if (!started)
        return started.error();
    return this->started(*started);
}

Result<ScreenCastPortal::Session> ScreenCastPortal::started(const QVariantMap &results) const
{
    const QList<PortalStream> streams = streamsOf(results.value(QStringLiteral("streams")));
    if (streams.isEmpty())
        return failure(QStringLiteral("The desktop portal shared no screen."));
    Session session;
    // The sources were selected with "multiple" false, so one stream is expected and the first is
    // used.
    session.node = streams.first().node;
    const QVariantMap &properties = streams.first().properties;
    const std::optional<QPoint> position = pairOf(properties.value(QStringLiteral("position")));
    const std::optional<QPoint> size = pairOf(properties.value(QStringLiteral("size")));
    // Without a size of at least 1 x 1 the monitor stays unset. A size of 1920 x 1080 without a
    // position gives a rectangle at 0,0.
    if (size && size->x() > 0 && size->y() > 0)
        session.monitor = QRect(position.value_or(QPoint()), QSize(size->x(), size->y()));
    session.restoreToken = results.value(QStringLiteral("restore_token")).toString();
    QDBusMessage open = QDBusMessage::createMethodCall(kPortalService, kPortalObject, kScreenCastInterface, QStringLiteral("OpenPipeWireRemote"));
    open << QVariant::fromValue(QDBusObjectPath(mSession)) << QVariantMap();
    // This method answers in its own reply and not through a request object, so it does not go
    // through call().
    const QDBusReply<QDBusUnixFileDescriptor> remote = mBus.call(open, QDBus::Block, int(mTimeout.count()));
    if (!remote.isValid() || !remote.value().isValid())
        return failure(QStringLiteral("The desktop portal gave no way to the screen's pictures: %1").arg(remote.error().message()));
    // The session shares the descriptor, which keeps it open after the reply is gone.
    session.pipeWire = remote.value();
    return session;
}

// A call answered through a request object; its results, or why there are none.
Result<QVariantMap> ScreenCastPortal::call(const QString &method, QVariantList arguments, QVariantMap options)
{
    // Made before the message is sent, so that it already listens. It lives on this stack frame,
    // so mPending must be reset before the method returns.
    PortalRequest request(mBus, kPortalService);
    options.insert(QStringLiteral("handle_token"), request.token());
    QDBusMessage message = QDBusMessage::createMethodCall(kPortalService, kPortalObject, kScreenCastInterface, method);
    message.setArguments(arguments << options);
    // This reply tells just that the portal took the call and where its request object is. The
    // result comes later, so one call can block for up to mTimeout here and again in wait().
    const QDBusReply<QDBusObjectPath> handle = mBus.call(message, QDBus::Block, int(mTimeout.count()));
    if (!handle.isValid())
        return failure(QStringLiteral("The desktop portal did not take %1: %2").arg(method, handle.error().message()));
    request.follow(handle.value().path());
    mPending = &request;
    const std::optional<PortalRequest::Response> response = request.wait(mTimeout);
    mPending = nullptr;
    if (!response)
        return failure(QStringLiteral("The desktop portal did not answer %1 in time.").arg(method));
    // The code close() stores is the same one, so cancel() and a dialog dismissed by the user give
    // the same error.
    if (response->code == PortalRequest::kCancelled)
        return captureError(kCaptureRefused, mBackendName, QStringLiteral("Recording the screen was cancelled in the desktop's dialog."));
    if (response->code != PortalRequest::kDone)
        return captureError(kCaptureRefused, mBackendName, QStringLiteral("The desktop does not let the screen be recorded."));
    return response->results;
}

} // namespace platform
