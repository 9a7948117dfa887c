/*
 * Uses the xclip tool to read and set the clipboard as another program would, and picks the local
 * files out of a URI list. This program may itself own the clipboard and then has to answer xclip
 * from its event loop, so the waits keep that loop running. A plain blocking wait would leave both
 * sides waiting for each other. Failed reads give empty data.
 */
#include "testsupport/OtherProgramClipboard.h"

#include "testsupport/EventLoopWait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace testsupport {

namespace {

// xclip's output once it has ended; its events answered by this program meanwhile.
QByteArray runXclip(const QStringList &arguments)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), arguments);
    if (!xclip.waitForStarted())
        return {};
    QByteArray output;
    processEventsUntil([&] {
        output += xclip.readAllStandardOutput();
        return xclip.state() == QProcess::NotRunning;
    },
                       std::chrono::seconds(30));
    output += xclip.readAllStandardOutput();
    return xclip.exitStatus() == QProcess::NormalExit && xclip.exitCode() == 0 ? output : QByteArray();
}

} // namespace

QStringList OtherProgramClipboard::targets()
{
    // TARGETS asks the clipboard's owner which types it offers; xclip prints them one to a line.
    return QString::fromUtf8(runXclip({ QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                        QStringLiteral("-t"), QStringLiteral("TARGETS") }))
        .split(u'\n', Qt::SkipEmptyParts);
}

QByteArray OtherProgramClipboard::data(const QString &type)
{
    return runXclip({ QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                      QStringLiteral("-t"), type });
}

bool OtherProgramClipboard::copyText(const QByteArray &text)
{
    // xclip serves the selection from a process of its own in the background.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), { QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard") });
    if (!xclip.waitForStarted())
        return false;
    xclip.write(text);
    // The end of input tells xclip that the text is complete; until then it would go on reading.
    xclip.closeWriteChannel();
    processEventsUntil([&] { return xclip.state() == QProcess::NotRunning; }, std::chrono::seconds(30));
    // The loss of ownership reaches this program as an event, so the old state may last a little
    // longer. If it did not own the clipboard before, this holds at once.
    return processEventsUntil([&] { return !QGuiApplication::clipboard()->ownsClipboard(); });
}

QStringList OtherProgramClipboard::filesOfUriList(const QByteArray &uriList)
{
    QStringList files;
    for (const QByteArray &line : uriList.split('\n')) {
        // Lines of a URI list end in CR LF, so trimming removes the CR left by the split.
        // Comments, empty lines and remote addresses are not local files and drop out. Percent
        // codes are decoded, so a%20b becomes "a b".
        const QUrl url = QUrl::fromEncoded(line.trimmed());
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace testsupport
