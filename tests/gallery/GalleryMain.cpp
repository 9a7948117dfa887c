// The gallery of the interface: shows every control on one page.
//   pixmosa_gallery [--dark] [--screenshot <file.png>]
// --dark shows it in a dark palette; --screenshot lets the page settle for a
// second, draws the whole page into the file, with the windows that opened
// over it (stacks, sheets) where they show, and ends. QT_SCALE_FACTOR=2
// shows it at two pixels per point; PIXMOSA_GALLERY_OPEN=1 opens the menus,
// stacks and sheets of the page too.

#include "GalleryWindow.h"

#include "shared/ui/KLProgramSetup.h"

#include "platform/ui/ProgramStyle.h"
#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPainter>
#include <QTimer>

namespace {

// The page drawn whole, with every other window shown over it at its place.
QImage photograph(const GalleryWindow &window)
{
    QWidget *page = window.page();
    QImage image = page->grab().toImage();
    QPainter painter(&image);
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible())
            continue;
        const QRect place(page->mapFromGlobal(other->geometry().topLeft()), other->size());
        if (!other->testAttribute(Qt::WA_TranslucentBackground))
            painter.fillRect(place, other->palette().window());
        painter.drawPixmap(place.topLeft(), other->grab());
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(new platform::ProgramStyle);
    QCommandLineParser options;
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Show the dark palette."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save the page and end."),
                                        QStringLiteral("file"));
    options.addOptions({ dark, screenshot });
    options.addHelpOption();
    options.process(application);
    const KLProgramSetup setup;
    if (!setup.problem().isEmpty())
        return 1;
    if (options.isSet(dark))
        QApplication::setPalette(platform::SystemColors::darkPalette());
    else
        QApplication::setPalette(platform::SystemColors::lightPalette());

    GalleryWindow window;
    window.show();
    window.activateWindow();
    if (options.isSet(screenshot)) {
        QTimer::singleShot(1000, &window, [&] {
            const bool saved = photograph(window).save(options.value(screenshot));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return application.exec();
}
