#pragma once

#include <QString>

// The client and server messages of the link between the programs: written
// to the console; their two log files lie in the program's folder under the
// user's state folder ($XDG_STATE_HOME/Pixmosa, ~/.local/state/Pixmosa).
class FileLog
{
public:
    FileLog() = delete;

    static QString clientLogPath(); // …/KelvanoClientLogs.txt
    static QString serverLogPath(); // …/KelvanoServerLogs.txt
    static void clearAllClientLogs();
    static void clearAllServerLogs();

    // "Client: <host name> : <message>"
    static void logClient(const QString &message);
    // "logServer: <message> time: <now>"
    static void logServer(const QString &message);
};
