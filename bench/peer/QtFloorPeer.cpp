// The floor of the memory at rest: a Qt Widgets program with nothing of the
// suite's own, in one of the two roles the suite's programs have at rest.
//
//     pixmosa_bench_qt_floor tray              a tray item with its menu
//     pixmosa_bench_qt_floor window W H ROWS   a main window of W × H with a
//                                              menu bar and a list of ROWS
//
// It writes "ready" once its window or tray item is up and drawn.

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

QIcon trayIcon()
{
    QPixmap picture(22, 22);
    picture.fill(Qt::darkCyan);
    return QIcon(picture);
}

std::unique_ptr<QMainWindow> makeWindow(const QSize &size, int rows)
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Qt floor"));
    QMenu *file = window->menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open"));
    file->addAction(QStringLiteral("Quit"));
    auto *list = new QListWidget;
    for (int row = 0; row < rows; ++row)
        list->addItem(QStringLiteral("Document %1").arg(row + 1));
    window->setCentralWidget(list);
    window->resize(size);
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QMenu trayMenu;
    trayMenu.addAction(QStringLiteral("Capture"));
    trayMenu.addAction(QStringLiteral("Quit"));
    QSystemTrayIcon tray(trayIcon());
    tray.setContextMenu(&trayMenu);
    std::unique_ptr<QMainWindow> window;
    if (arguments.value(1) == QLatin1String("window")) {
        window = makeWindow(QSize(arguments.value(2).toInt(), arguments.value(3).toInt()), arguments.value(4).toInt());
        window->show();
    } else {
        tray.show();
    }
    // Drawn by the next turns of the event loop.
    QTimer::singleShot(500, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return application.exec();
}
