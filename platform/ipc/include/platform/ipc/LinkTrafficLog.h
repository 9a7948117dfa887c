#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct LinkMessage;

// The requests this process sends over the link while a log lives, calls and
// one-way messages alike (the newest log keeps them when several live): what
// a test counts to show how much crosses the link for one piece of work.
// Replies are not requests and are not kept. Main thread only.
class LinkTrafficLog
{
public:
    struct Request
    {
        QString connectionName;
        QString objectName;
        QString operation;
    };

    LinkTrafficLog();
    ~LinkTrafficLog();
    LinkTrafficLog(const LinkTrafficLog &) = delete;
    LinkTrafficLog &operator=(const LinkTrafficLog &) = delete;

    const QList<Request> &requests() const { return mRequests; }
    // The operations of the requests, in the order sent.
    QStringList operations() const;
    void clear() { mRequests.clear(); }

    // A connection tells of each request it sends.
    static void noteRequest(const QString &connectionName, const LinkMessage &message);

private:
    LinkTrafficLog *mPrevious = nullptr;
    QList<Request> mRequests;
};

} // namespace platform
