/*
 * Gives the feedback of a capture: a click sound and a white window laid over a screen rectangle
 * for a short time. The two are independent of each other. Trouble with the sound is only logged,
 * so the flash still follows.
 */
#include "app/devicecapture/KLCameraBehavior.h"

#include "KLDeviceCaptureLogging.h"

#include "platform/foundation/Bundle.h"
#include "platform/sound/SoundServer.h"

#include <QFile>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

namespace {

// The file is read and parsed on the caller's thread; only the playing moves to the pool, and the
// task owns the sound it plays.
void playClick()
{
    QFile file(platform::Bundle::mainBundle().pathForResource(QStringLiteral("capture_click"), QStringLiteral("wav")));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDeviceCapture).noquote() << "no click sound:" << file.errorString();
        return;
    }
    platform::Result<platform::Sound> click = platform::Sound::fromWave(file.readAll());
    if (!click) {
        qCWarning(lcDeviceCapture).noquote() << "no click sound:" << click.error().localizedDescription();
        return;
    }
    // The sound server may take a moment to answer: not on the interface's time.
    QThreadPool::globalInstance()->start([sound = std::move(click).value()] {
        if (const platform::Error error = platform::SoundServer::shared().playSound(sound); !error.isNull())
            qCDebug(lcDeviceCapture).noquote() << "the capture is silent:" << error.localizedDescription();
    });
}

} // namespace

void KLCameraBehavior::flashInScreenRect(const QRect &screenRect, bool sound, int delay, bool flash)
{
    if (sound)
        playClick();
    if (!flash)
        return;
    // The window has no parent and no owner, so it must delete itself when closed. It takes
    // neither focus nor input, so clicks pass through to what lies below.
    auto *window = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAutoFillBackground(true);
    window->setPalette(QPalette(Qt::white));
    window->setGeometry(screenRect);
    window->show();
    // The delay counts sixtieths of a second: 30 gives 30 * 1000 / 60 = 500 ms. A negative delay
    // counts as 0.
    QTimer::singleShot(std::max(delay, 0) * 1000 / 60, window, &QWidget::close);
}
