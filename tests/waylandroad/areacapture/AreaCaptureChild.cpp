// An area capture of the helper's own code as a program of the desktop
// under test, driven by AreaOverlayTest over its standard input and output:
// it shows a window of known colours ("shown"), starts an area selection on
// "capture" and tells where its overlays are once they have the keyboard
// ("overlay <x> <y> <width> <height>", then "ready"); "panel" tells, once an
// area is chosen, what the dimension panel reads ("panel <width> <height>");
// at the end of the
// capture each picture is written to the home folder as area-<n>.png
// ("ended <pictures>", or "failed <why>").

#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureControllerDelegate.h"
#include "helper/capture/KLCaptureWindowController.h"
#include "helper/selection/KLCaptureDimensionPanelBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelController.h"
#include "helper/selection/KLSelectionCaptureController.h"
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

#include "shared/defaults/KLUserDefaults.h"

#include "CommandLines.h"
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Patches of many colours on blue, so that a shifted or scaled picture cannot pass.
class PatchworkWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x30, 0x60, 0xa0));
        for (int row = 0; row < 14; ++row) {
            for (int column = 0; column < 25; ++column)
                painter.fillRect(QRect(column * 50 + row, row * 50, 23, 17 + column),
                                 QColor(10 * column + 10, 18 * row + 5, (row * column * 7) % 256));
        }
    }
};

class Driver : public KLCaptureControllerDelegate
{
public:
    Driver()
    {
        mController.setDelegate(this);
        mController.setSelectionModeFactory([this] { return std::make_unique<KLSelectionCaptureController>(mController); });
    }

    void command(const QString &line)
    {
        if (line == QStringLiteral("capture")) {
            mController.captureWithKind(KLCaptureKind::AreaRectangle);
            waitForOverlays();
        } else if (line == QStringLiteral("panel")) {
            tellPanel();
        }
    }

    void captureDidEndWithInfo(const KLCaptureResult &info, const QList<QImage> &) override
    {
        for (qsizetype i = 0; i < info.images.size(); ++i) {
            const QImage picture = QImage::fromData(info.images.at(i).capturedImage.value_or(QByteArray()), "PNG");
            picture.save(QDir::home().filePath(QStringLiteral("area-%1.png").arg(i + 1)));
        }
        say(QStringLiteral("ended %1").arg(info.images.size()));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    void captureDidEndWithImage(const KLCaptureImage &) override {}
    void captureDidEndWithError(const platform::Error &failure) override
    {
        say(QStringLiteral("failed ") + failure.localizedDescription());
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    void captureDidCancelled() override
    {
        say(QStringLiteral("failed cancelled"));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    void showAllWindow() override {}

private:
    // Until every overlay is shown and one has the keyboard; then where they are.
    void waitForOverlays()
    {
        const QList<KLCaptureWindow *> overlays = mController.selectionWindow().selectionWindowList();
        const bool ready = !overlays.isEmpty() && std::all_of(overlays.begin(), overlays.end(), [](KLCaptureWindow *overlay) {
            return overlay->windowHandle() && overlay->windowHandle()->isExposed();
        }) && QApplication::focusWidget()
            && overlays.contains(QApplication::focusWidget()->window());
        if (!ready) {
            QTimer::singleShot(20, qApp, [this] { waitForOverlays(); });
            return;
        }
        for (const KLCaptureWindow *overlay : overlays) {
            const QRect place = overlay->geometry();
            say(QStringLiteral("overlay %1 %2 %3 %4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()));
        }
        say(QStringLiteral("ready"));
    }

    void tellPanel()
    {
        const auto *mode = dynamic_cast<KLSelectionCaptureController *>(mController.activeCaptureController());
        const auto behavior = mode && mode->captureSessionManager()
            ? std::dynamic_pointer_cast<KLCaptureDimensionPanelBehavior>(
                mode->captureSessionManager()->behaviorWithId(QStringLiteral("KLCaptureDimensionPanelBehavior")))
            : nullptr;
        const KLCaptureDimensionPanelController *panel = behavior ? behavior->captureDimenionsPanel() : nullptr;
        if (!panel || !panel->isVisible() || panel->widthField()->text().isEmpty()) {
            // The pointer's events may come after the question.
            QTimer::singleShot(20, qApp, [this] { tellPanel(); });
            return;
        }
        say(QStringLiteral("panel %1 %2").arg(panel->widthField()->text(), panel->heightField()->text()));
    }

    KLCaptureController mController;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    KLUserDefaults::setInteger(0, QStringLiteral("ShowFlashLight"));
    KLUserDefaults::setInteger(0, QStringLiteral("PlayClickSound"));
    KLUserDefaults::setInteger(0, QStringLiteral("ShowKeyBoardTips"));
    KLUserDefaults::setInteger(0, KLSelectionScreenCaptureSessionManager::kRememberLastSelectionKey);

    PatchworkWindow window;
    window.setWindowTitle(QStringLiteral("Patchwork"));
    window.show();
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &application, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            shown.stop();
            say(QStringLiteral("shown"));
        }
    });
    shown.start(20);

    Driver driver;
    const CommandLines commands(&application, [&](const QByteArray &line) { driver.command(QString::fromUtf8(line)); });
    return application.exec();
}
