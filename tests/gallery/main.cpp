// The gallery of the interface's controls: every control on a page of its
// kind, in the light or the dark palette.
//
//     pixmosa_gallery [--page <title>] [--dark] [--screenshot <file.png>] [--list]
//
// --screenshot shows the page, lets it settle for a second and writes what
// the screen shows of the window (pop-ups and sheets over it included),
// then quits; QT_SCALE_FACTOR=2 draws at two pixels per point, and
// PIXMOSA_GALLERY_OPEN=1 opens the page's menus, stacks and sheets too.
#include "ControlsGalleryPages.h"
#include "GalleryWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>
#include <QTextStream>
#include <QTimer>

namespace {

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Base, QColor(0x25, 0x25, 0x25));
    palette.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c));
    palette.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Highlight, QColor(0x1c, 0xb2, 0xfe));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Mid, QColor(0x5a, 0x5a, 0x5a));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return palette;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QCommandLineParser parser;
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("The page to show."), QStringLiteral("title"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("The dark palette."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Write the window to a file."),
                                        QStringLiteral("file"));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Print the pages' titles."));
    parser.addOptions({ page, dark, screenshot, list });
    parser.addHelpOption();
    parser.process(application);

    if (parser.isSet(dark))
        QApplication::setPalette(darkPalette());
    GalleryWindow window(controlsGalleryPages());
    if (parser.isSet(list)) {
        QTextStream(stdout) << window.pageTitles().join(QLatin1Char('\n')) << '\n';
        return 0;
    }
    const QString shown = parser.isSet(page) ? parser.value(page) : window.pageTitles().value(0);
    if (!window.showPage(shown)) {
        QTextStream(stderr) << "No page \"" << shown << "\"\n";
        return 2;
    }
    // 900 × 680 points, or less on a small screen.
    const QRect screen = window.screen()->availableGeometry();
    window.setGeometry(screen.x() + 10, screen.y() + 10, std::min(900, screen.width() - 20),
                       std::min(680, screen.height() - 20));
    window.show();
    window.activateWindow();

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(1000, &window, [&window, file] {
            const QRect frame = window.frameGeometry();
            const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            QApplication::exit(shot.save(file) ? 0 : 1);
        });
    }
    return QApplication::exec();
}
