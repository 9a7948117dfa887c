// A program whose window a recording test records: the test pattern at the
// place the arguments give ("x y width height"), redrawn sixty times a
// second, flashing from each whole second of the steady clock on: a window
// of the desktop like any other, without the window manager's frame.

#include "testsupport/TestPattern.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class TestPatternWindow : public QWidget
{
public:
    TestPatternWindow()
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        setWindowTitle(QStringLiteral("Test pattern"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        mTimer.setTimerType(Qt::PreciseTimer);
        mTimer.setInterval(1000 / 60);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] { update(); });
        mTimer.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (mPicture.size() != size())
            mPicture = QImage(size(), QImage::Format_RGB32);
        const bool flash = testpattern::flashes(std::chrono::steady_clock::now().time_since_epoch());
        testpattern::paint(mPicture, mNumber++, flash);
        QPainter(this).drawImage(0, 0, mPicture);
    }

private:
    QTimer mTimer;
    QImage mPicture;
    quint32 mNumber = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: pixmosa_test_pattern x y width height\n");
        return 2;
    }
    TestPatternWindow window;
    window.setGeometry(arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt());
    window.show();
    return QApplication::exec();
}
