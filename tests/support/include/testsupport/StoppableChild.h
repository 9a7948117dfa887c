#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

namespace testsupport {

// A program of the tests that prints "ready" once it is set up and then
// waits for a line on its input before it does its work, so that a test can
// stop it at a moment of its choosing.
class StoppableChild
{
public:
    StoppableChild(const QString &program, const QStringList &arguments)
    {
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(program, arguments);
    }
    bool waitUntilReady()
    {
        while (!mProcess.canReadLine()) {
            if (!mProcess.waitForReadyRead(20000))
                return false;
        }
        return mProcess.readLine() == QByteArray("ready\n");
    }
    void go()
    {
        mProcess.write("\n");
        mProcess.waitForBytesWritten();
    }
    void kill() { mProcess.kill(); }
    bool finished() { return mProcess.waitForFinished(30000); }
    bool finishedWell() { return finished() && mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0; }

    // Lets the work run to its end: how long it took in microseconds, or -1
    // when it did not end well. A test stops later children within that time.
    qint64 goAndTimeToEnd()
    {
        QElapsedTimer timer;
        timer.start();
        go();
        return finishedWell() ? timer.nsecsElapsed() / 1000 : -1;
    }
    // Lets the work run for the time given (the moment chosen), then kills
    // the child: true once it is gone.
    bool goAndKillAfter(qint64 microseconds)
    {
        go();
        QThread::usleep(quint64(microseconds));
        kill();
        return finished();
    }

private:
    QProcess mProcess;
};

} // namespace testsupport
