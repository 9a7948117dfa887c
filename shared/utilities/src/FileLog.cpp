/*
 * Names the client and server log files, deletes them on request, and sends messages to the
 * lcFileLog logging category.
 */
#include "shared/utilities/FileLog.h"

#include "platform/foundation/FileUtilities.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QSysInfo>

namespace {

Q_LOGGING_CATEGORY(lcFileLog, "pixmosa.shared.filelog")

QString logFolder()
{
    // A relative or unset value is passed over, and the folder then lies under ".local/state" in
    // the user's home.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = state.startsWith(QLatin1Char('/'))
        ? state
        : platform::FileUtilities::userHomeDirectory() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Pixmosa");
}

} // namespace

QString FileLog::clientLogPath()
{
    return logFolder() + QStringLiteral("/KelvanoClientLogs.txt");
}

QString FileLog::serverLogPath()
{
    return logFolder() + QStringLiteral("/KelvanoServerLogs.txt");
}

void FileLog::clearAllClientLogs()
{
    // A file that does not exist makes remove() answer false, which is ignored, so clearing twice
    // does no harm.
    QFile::remove(clientLogPath());
}

void FileLog::clearAllServerLogs()
{
    QFile::remove(serverLogPath());
}

void FileLog::logClient(const QString &message)
{
    // Both texts go into one arg() call, so a "%1" or "%2" inside the message is not replaced.
    qCInfo(lcFileLog).noquote() << QStringLiteral("clientMsg: Client: %1 : %2").arg(QSysInfo::machineHostName(), message);
}

void FileLog::logServer(const QString &message)
{
    qCInfo(lcFileLog).noquote() << QStringLiteral("logServer: %1 time: %2")
                                       .arg(message, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
}
