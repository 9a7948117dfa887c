// Another program's window that takes dropped files, as a file manager
// does: it shows itself at the geometry given and creates the "ready" file
// once it is drawn, "<ready>.entered" when a drag of text/uri-list enters it
// (which it accepts), and on the drop writes the local paths it received,
// one a line, into the "dropped" file, then ends.
//     app_library_drop_target <x> <y> <width> <height> <ready file> <dropped file>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

class DropTargetWindow : public QWidget
{
public:
    DropTargetWindow(QString readyFile, QString droppedFile)
        : mReadyFile(std::move(readyFile)), mDroppedFile(std::move(droppedFile))
    {
        setAcceptDrops(true);
        setWindowFlag(Qt::FramelessWindowHint);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::darkGreen));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!mShown)
            touch(mReadyFile);
        mShown = true;
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (!event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
            return;
        event->acceptProposedAction();
        touch(mReadyFile + QStringLiteral(".entered"));
    }
    void dropEvent(QDropEvent *event) override
    {
        QStringList paths;
        for (const QUrl &url : event->mimeData()->urls())
            paths.append(url.toLocalFile());
        event->acceptProposedAction();
        QFile part(mDroppedFile + QStringLiteral(".part"));
        if (part.open(QIODevice::WriteOnly))
            part.write(paths.join(u'\n').toUtf8() + '\n');
        part.close();
        part.rename(mDroppedFile);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    static void touch(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }

    QString mReadyFile;
    QString mDroppedFile;
    bool mShown = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 7)
        return 2;
    DropTargetWindow window(arguments[5], arguments[6]);
    window.setGeometry(arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt());
    window.show();
    return application.exec();
}
