#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <optional>

// Runs a window modal for the whole program until something stops the run
// with a code, which run() answers. Stopping ends the run at once; the window
// then fades out over 0.2 s and is ordered out, its opacity put back.
class KLModalRun
{
public:
    static constexpr int kFadeMilliseconds = 200;

    explicit KLModalRun(QWidget &window);
    KLModalRun(const KLModalRun &) = delete;
    KLModalRun &operator=(const KLModalRun &) = delete;

    // Shows the window centred on its screen and waits for stop().
    qint64 run();
    void stop(qint64 code);
    // Ends the run with the code and orders the window out at once.
    void end(qint64 code);
    bool isRunning() const { return mLoop.isRunning(); }

    // Fades the window out and orders it out.
    static void fadeOut(QWidget &window);

private:
    bool finish(qint64 code);

    QPointer<QWidget> mWindow;
    QEventLoop mLoop;
    std::optional<qint64> mCode;
};
