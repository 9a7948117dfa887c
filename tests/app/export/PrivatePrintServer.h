#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A CUPS scheduler of the test's own: its server root, spool and logs in a
// folder of its own, listening on a free loopback port, with one queue
// whose device is a file of that folder. The queue's only filter passes PDF
// through (cups-filters' pdftopdf), so what a program prints arrives in the
// file as the PDF it sent. Started as root only: the scheduler runs its
// filters as "lp", whom the folder lets in (it lies under /tmp for that).
class PrivatePrintServer
{
public:
    PrivatePrintServer();
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer &) = delete;
    PrivatePrintServer &operator=(const PrivatePrintServer &) = delete;

    bool isRunning() const { return mReason.isEmpty(); }
    // Why it does not run.
    QString unavailableReason() const { return mReason; }
    // "127.0.0.1:<port>", as CUPS_SERVER takes it.
    QString address() const { return mAddress; }
    QString queue() const { return QStringLiteral("pixmosa-test"); }
    // Where the queue's jobs arrive.
    QString outputFile() const;
    QString errorLog() const;

private:
    bool writeConfiguration(quint16 port);
    bool waitUntilServing();
    bool addQueue();

    std::unique_ptr<QTemporaryDir> mFolder;
    QProcess mScheduler;
    QString mAddress;
    QString mReason;
};
