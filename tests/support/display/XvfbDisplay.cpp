#include "testsupport/XvfbDisplay.h"

#include <QDeadlineTimer>
#include <csignal>
#include <sys/prctl.h>

XvfbDisplay::XvfbDisplay()
    : XvfbDisplay(Options())
{
}

XvfbDisplay::XvfbDisplay(const Options &options)
{
    // With -displayfd the server takes the first free display number and writes
    // it, once it accepts connections, to the given descriptor: its output.
    // -noreset keeps it from resetting when its last client leaves, which would
    // refuse the connections of a test's next client meanwhile.
    mServer.setProcessChannelMode(QProcess::SeparateChannels);
    mServer.setStandardErrorFile(QProcess::nullDevice());
    // The server ends with the program that started it, also when that program
    // never destroys it (a display kept for a whole run) or is killed.
    mServer.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    mServer.start(QStringLiteral("Xvfb"),
                  QStringList { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("%1x%2x24").arg(options.size.width()).arg(options.size.height()) }
                      + options.arguments);
    if (!mServer.waitForStarted(5000))
        return;
    const QDeadlineTimer deadline(10000);
    while (
        !mServer.canReadLine() && !deadline.hasExpired() && mServer.waitForReadyRead(int(deadline.remainingTime()))) {}
    const QByteArray number = mServer.readLine().trimmed();
    bool isNumber = false;
    number.toInt(&isNumber);
    if (isNumber)
        mDisplayName = ':' + number;
}

XvfbDisplay::~XvfbDisplay()
{
    if (mDisplaySet) {
        if (mSavedDisplay.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", mSavedDisplay);
    }
    if (mServer.state() == QProcess::NotRunning)
        return;
    mServer.terminate();
    if (!mServer.waitForFinished(3000))
        mServer.kill();
    mServer.waitForFinished(3000);
}

void XvfbDisplay::useAsDisplay()
{
    if (!mDisplaySet) {
        mSavedDisplay = qgetenv("DISPLAY");
        mDisplaySet = true;
    }
    qputenv("DISPLAY", mDisplayName);
}
