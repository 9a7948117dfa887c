/*
 * Gives the user the signs of a capture, a click and a white flash over all displays, each left
 * out when its setting is 0. Neither holds up the caller: the click plays on a pool thread, and
 * the flash is a window that a timer closes and that then deletes itself.
 */
#include "helper/capture/KLCaptureEffectUtility.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/OverlayHost.h"
#include "platform/foundation/Bundle.h"
#include "platform/sound/SoundServer.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcEffects, "pixmosa.helper.capture")

QRect desktopGeometry()
{
    // Starts from a null rectangle, which united() ignores. Two 1920×1080 displays side by side
    // give 3840×1080.
    QRect united;
    for (const QScreen *screen : QGuiApplication::screens())
        united = united.united(screen->geometry());
    return united;
}

// The window has no parent and is deleted on close, so the caller must see that it gets closed. It
// is shown without activation, to leave the keyboard focus where it is.
QWidget *showFlashWindow()
{
    auto *flash = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    flash->setAttribute(Qt::WA_DeleteOnClose);
    flash->setAttribute(Qt::WA_ShowWithoutActivating);
    flash->setAutoFillBackground(true);
    flash->setPalette(QPalette(Qt::white));
    flash->setGeometry(desktopGeometry());
    // Creates the native window; before that windowHandle() is null and there is nothing to
    // prepare. A failure to prepare is only logged, and the flash is shown all the same.
    flash->winId();
    if (const platform::Error error = platform::OverlayHost::shared().prepareOverlay(*flash->windowHandle()); !error.isNull())
        qCInfo(lcEffects).noquote() << "the flash stays below other windows:" << error.localizedDescription();
    flash->show();
    return flash;
}

// The click of the bundle's "capture_click.wav"; none when it cannot be read.
std::optional<platform::Sound> readClickSound()
{
    QFile file(platform::Bundle::mainBundle().pathForResource(QStringLiteral("capture_click"), QStringLiteral("wav")));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcEffects).noquote() << "no capture click sound:" << file.errorString();
        return std::nullopt;
    }
    platform::Result<platform::Sound> sound = platform::Sound::fromWave(file.readAll());
    if (!sound) {
        qCWarning(lcEffects).noquote() << "no capture click sound:" << sound.error().localizedDescription();
        return std::nullopt;
    }
    return std::move(sound).value();
}

} // namespace

void KLCaptureEffectUtility::playClickSoundForCapture()
{
    if (KLUserDefaults::integerForKey(kPlayClickSoundKey) == 0)
        return;
    // Read once, at the first click wanted, and kept for the life of the process. A failed read is
    // kept as well, so it is logged once and not tried again.
    static const std::optional<platform::Sound> click = readClickSound();
    if (!click)
        return;
    // The lambda needs no capture because click is static, so it is still there when the pool
    // thread gets to it.
    QThreadPool::globalInstance()->start([] {
        if (const platform::Error error = platform::SoundServer::shared().playSound(*click); !error.isNull())
            qCDebug(lcEffects).noquote() << "the capture is silent:" << error.localizedDescription();
    });
}

void KLCaptureEffectUtility::flashScreenForCapture()
{
    if (KLUserDefaults::integerForKey(kShowFlashLightKey) == 0)
        return;
    QWidget *flash = showFlashWindow();
    // With the window as the timer's context, the call is dropped if the window is gone before the
    // time is up.
    QTimer::singleShot(kFlashMilliseconds, flash, &QWidget::close);
}
