// A window of one colour as a program of the desktop under test, driven by
// ScreenClearanceTest over its standard input and output: it shows the
// window ("shown"); "hide" hides it and waits, through the session's screen
// clearance, for it to leave the screen; "other" waits for a window of
// another program. Each wait tells how it ended ("cleared 1" or "cleared 0").

#include "platform/capture/ScreenClearance.h"

#include "CommandLines.h"
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// Long enough that a wait that ends cleared did not end at its limit.
constexpr std::chrono::seconds kOwnLimit { 20 };
constexpr std::chrono::milliseconds kOtherLimit { 200 };
// Not a window of this program.
constexpr quint32 kOtherWindow = 0x5eed;

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class PlainWindow : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0xd0, 0x20, 0x40)); }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    PlainWindow window;
    window.setTitle(QStringLiteral("Clearance"));
    window.show();
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &application, [&] {
        if (window.isExposed()) {
            shown.stop();
            say(QStringLiteral("shown"));
        }
    });
    shown.start(20);

    const std::unique_ptr<platform::ScreenClearance> clearance = platform::ScreenClearance::load();
    std::unique_ptr<platform::ScreenClearance::Watch> watch;
    const auto wait = [&](const QList<quint32> &windows, std::chrono::milliseconds limit, const std::function<void()> &leave) {
        watch = clearance->watch(windows);
        leave();
        watch->whenCleared(limit, [](bool cleared) { say(QStringLiteral("cleared %1").arg(int(cleared))); });
    };
    const CommandLines commands(&application, [&](const QByteArray &line) {
        if (line == "hide")
            wait({ quint32(window.winId()) }, kOwnLimit, [&] { window.hide(); });
        else if (line == "other")
            wait({ kOtherWindow }, kOtherLimit, [] {});
    });
    return application.exec();
}
