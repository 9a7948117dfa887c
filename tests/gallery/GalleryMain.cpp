// The gallery of the interface foundation: shows every control on one page.
//   pixmosa_gallery [--dark] [--screenshot <file.png>]
// --dark shows it in a dark palette; --screenshot draws the whole page into
// the file and ends. QT_SCALE_FACTOR=2 shows it at two pixels per point.

#include "GalleryWindow.h"

#include "shared/ui/KLProgramSetup.h"

#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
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
    if (options.isSet(screenshot)) {
        QTimer::singleShot(500, [&] {
            const bool saved = window.page()->grab().save(options.value(screenshot));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return application.exec();
}
