/*
 * Describes the displays from Qt's list of screens, for sessions where RandR does not serve. On
 * Wayland the compositor's own outputs are read as well, because they can tell the real pixel
 * size. screenSpace() joins both into native displays, and displays() converts that or reports why
 * there is no graphical application.
 */
#include "platform/capture/DisplayInfoQt.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/NativeSpace.h"

#include "WaylandOutputs.h"

#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <cmath>

namespace platform {

namespace {

// The compositor's outputs, read again only when Qt's screens changed.
QList<WaylandOutput> waylandOutputsFor(const QList<QScreen *> &screens)
{
    // The cached layout and outputs are shared by all callers, so the lock covers the comparison,
    // the reading and the copy returned.
    static QMutex mutex;
    static QList<QRect> readFor;
    static QList<WaylandOutput> outputs;
    QList<QRect> layout;
    for (const QScreen *screen : screens)
        layout.append(screen->geometry());
    const QMutexLocker locker(&mutex);
    if (layout != readFor) {
        outputs = readWaylandOutputs();
        readFor = layout;
    }
    return outputs;
}

// The display's pixels: a Wayland output's mode where the compositor tells
// it, else the screen's points at Qt's scale.
QSize pixelsOf(const QScreen &screen, const QList<WaylandOutput> &outputs)
{
    const QRect geometry = screen.geometry();
    for (const WaylandOutput &output : outputs) {
        // The name alone is not enough: the logical size must agree with Qt's too, or the output's
        // pixels would be paired with another geometry. Without a match, 1280 by 720 points at
        // scale 1.5 count as 1920 by 1080 pixels.
        if (output.name == screen.name() && output.logical.size() == geometry.size() && !output.pixels.isEmpty())
            return output.pixels;
    }
    const qreal scale = screen.devicePixelRatio();
    return { qRound(geometry.width() * scale), qRound(geometry.height() * scale) };
}

} // namespace

QString DisplayInfoQt::name() const
{
    return QStringLiteral("Qt's screens");
}

QString DisplayInfoQt::unavailableReason()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QStringLiteral("there is no graphical application to tell of screens");
    return {};
}

NativeSpace DisplayInfoQt::screenSpace()
{
    QList<NativeDisplay> displays;
    if (!unavailableReason().isEmpty())
        return {};
    const QList<QScreen *> screens = QGuiApplication::screens();
    // On other platforms the list stays empty, so pixelsOf() falls back to Qt's scale.
    const QList<WaylandOutput> outputs
        = QGuiApplication::platformName() == QStringLiteral("wayland") ? waylandOutputsFor(screens) : QList<WaylandOutput>();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QScreen *screen = screens.at(i);
        const QRect geometry = screen->geometry();
        const QSize pixels = pixelsOf(*screen, outputs);
        // Derived from the pixels so that size and scale agree: 2560 pixels over 1600 points give
        // 1.6. Qt's ratio stands in only for a screen without width, which would divide by zero.
        const qreal scale = geometry.width() > 0 ? qreal(pixels.width()) / geometry.width() : screen->devicePixelRatio();
        // Ids are places in Qt's list counted from 1, so they can change when screens come or go.
        // The rectangle joins an origin in Qt's points with a size in pixels.
        displays.append({ quint32(i + 1), screen->name(), QRect(geometry.topLeft(), pixels), scale,
                          screen == QGuiApplication::primaryScreen() });
    }
    return NativeSpace(displays);
}

Result<QList<Display>> DisplayInfoQt::displays()
{
    if (const QString reason = unavailableReason(); !reason.isEmpty())
        return captureError(kCaptureUnavailable, name(), reason);
    return screenSpace().displays();
}

} // namespace platform
