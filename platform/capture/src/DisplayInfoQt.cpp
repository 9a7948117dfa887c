#include "platform/capture/DisplayInfoQt.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/NativeSpace.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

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
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QScreen *screen = screens.at(i);
        const QRect geometry = screen->geometry();
        const qreal scale = screen->devicePixelRatio();
        const QSize pixels(qRound(geometry.width() * scale), qRound(geometry.height() * scale));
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
