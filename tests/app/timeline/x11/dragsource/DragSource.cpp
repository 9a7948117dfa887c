// Another program's window from which a movie is dragged, as from a file
// manager or a browser: it shows itself at the geometry given, creates the
// "ready" file once drawn, and a press and move in it start a drag of the
// movie, either as a file ("uri") or as a file it offers to write where the
// drop target says (the X direct-save protocol, "direct-save") under the
// name given, writing a copy of the movie there when asked. It writes the
// path it was asked to write to into "<ready>.saved"; it runs until ended.
//     app_timeline_drag_source <x> <y> <width> <height> <ready> <uri|direct-save> <movie> [<proposed name>]
#include "platform/ui/DirectSaveData.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

void touch(const QString &path, const QByteArray &text = {})
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

class DragSourceWindow : public QWidget
{
public:
    DragSourceWindow(QStringList arguments) : mArguments(std::move(arguments))
    {
        setWindowFlag(Qt::FramelessWindowHint);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::darkBlue));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!std::exchange(mShown, true))
            touch(mArguments[5]);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || mDragging)
            return;
        mDragging = true;
        const QString movie = mArguments[7];
        QMimeData *data = nullptr;
        if (mArguments[6] == QLatin1String("direct-save")) {
            const QString ready = mArguments[5];
            data = new platform::DirectSaveData(mArguments.value(8), [movie, ready](const QString &path) {
                touch(ready + QStringLiteral(".saved"), path.toUtf8());
                return QFile::copy(movie, path) ? platform::DirectSaveData::Answer::Saved : platform::DirectSaveData::Answer::Failed;
            });
        } else {
            data = new QMimeData;
            data->setUrls({ QUrl::fromLocalFile(movie) });
        }
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        // The drop target reads the data after the drag's loop has ended: the
        // program stays until the test ends it.
        drag->exec(Qt::CopyAction);
    }

private:
    QStringList mArguments;
    bool mShown = false;
    bool mDragging = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 8)
        return 2;
    DragSourceWindow window(arguments);
    window.setGeometry(arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt());
    window.show();
    return QApplication::exec();
}
