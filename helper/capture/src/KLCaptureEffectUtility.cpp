#include "helper/capture/KLCaptureEffectUtility.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/OverlayHost.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

Q_LOGGING_CATEGORY(lcEffects, "pixmosa.helper.capture")

QRect desktopGeometry()
{
    QRect united;
    for (const QScreen *screen : QGuiApplication::screens())
        united = united.united(screen->geometry());
    return united;
}

QWidget *showFlashWindow()
{
    auto *flash = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    flash->setAttribute(Qt::WA_DeleteOnClose);
    flash->setAttribute(Qt::WA_ShowWithoutActivating);
    flash->setAutoFillBackground(true);
    flash->setPalette(QPalette(Qt::white));
    flash->setGeometry(desktopGeometry());
    flash->winId();
    if (const platform::Error error = platform::OverlayHost::shared().prepareOverlay(*flash->windowHandle()); !error.isNull())
        qCInfo(lcEffects).noquote() << "the flash stays below other windows:" << error.localizedDescription();
    flash->show();
    return flash;
}

} // namespace

void KLCaptureEffectUtility::flashScreenForCapture(std::function<void()> completion)
{
    if (KLUserDefaults::integerForKey(kShowFlashLightKey) == 0) {
        QTimer::singleShot(kFlashMilliseconds + kAfterFlashMilliseconds, qApp, std::move(completion));
        return;
    }
    QWidget *flash = showFlashWindow();
    QTimer::singleShot(kFlashMilliseconds, flash, &QWidget::close);
    QTimer::singleShot(kFlashMilliseconds + kAfterFlashMilliseconds, qApp, std::move(completion));
}
