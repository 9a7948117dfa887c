/*
 * Collects the requests noted while a log is the current one; a new log takes over from the one
 * before and reinstates it on destruction, so nested logs must end in reverse order of their
 * making.
 */
#include "platform/ipc/LinkTrafficLog.h"

#include "platform/ipc/LinkMessage.h"

namespace platform {

namespace {

LinkTrafficLog *gCurrentLog = nullptr;

} // namespace

LinkTrafficLog::LinkTrafficLog() : mPrevious(gCurrentLog)
{
    gCurrentLog = this;
}

LinkTrafficLog::~LinkTrafficLog()
{
    gCurrentLog = mPrevious;
}

QStringList LinkTrafficLog::operations() const
{
    QStringList names;
    for (const Request &request : mRequests)
        names.append(request.operation);
    return names;
}

void LinkTrafficLog::noteRequest(const QString &connectionName, const LinkMessage &message)
{
    if (gCurrentLog && message.isRequest())
        gCurrentLog->mRequests.append({ connectionName, message.objectName, message.operation });
}

} // namespace platform
