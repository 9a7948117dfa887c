// A stand-in for the user's web browser in the tests of the browser page's
// capture: a window of class "Navigator"/"firefox" with an address field
// holding the address given as the first argument. Ctrl+L focuses the field
// and selects its text; Ctrl+C (the field's own) copies it. The program runs
// as an executable named "firefox", says "shown" on its standard output once
// its window is up, and ends when its standard input closes.
#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QSocketNotifier>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The instance name of WM_CLASS; its class is the application's name.
    qputenv("RESOURCE_NAME", "Navigator");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("firefox"));
    const QStringList arguments = QApplication::arguments();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Stand-in browser"));
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(arguments.value(1), &window);
    field->setObjectName(QStringLiteral("address"));
    layout->addWidget(field);
    layout->addStretch();
    window.setGeometry(200, 150, 640, 360);

    QObject::connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), &window), &QShortcut::activated, field, [field] {
        field->setFocus();
        field->selectAll();
    });

    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&input] {
        char byte = 0;
        if (std::fread(&byte, 1, 1, stdin) != 1) {
            input.setEnabled(false);
            QApplication::quit();
        }
    });

    window.show();
    std::printf("shown\n");
    std::fflush(stdout);
    return QApplication::exec();
}
