#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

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

private:
    QProcess mProcess;
};

} // namespace testsupport
