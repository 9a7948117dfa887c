/*
 * Collects Qt's log messages while an object lives, by installing a message handler. Captures
 * nest: a message goes to the innermost one and is not passed on to the outer ones or the previous
 * handler. Each destructor puts back what its constructor found, so captures must end in the
 * reverse order of their creation.
 */
#include "testsupport/LogCapture.h"

#include <mutex>

namespace testsupport {

namespace {
// Guards the innermost capture and the messages of every capture.
std::mutex gMutex;
LogCapture *gInnermost = nullptr;
} // namespace

LogCapture::LogCapture()
{
    std::lock_guard lock(gMutex);
    mOuter = gInnermost;
    gInnermost = this;
    mPreviousHandler = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    std::lock_guard lock(gMutex);
    qInstallMessageHandler(mPreviousHandler);
    gInnermost = mOuter;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    std::lock_guard lock(gMutex);
    if (gInnermost)
        gInnermost->mMessages.append({ type, text });
}

QStringList LogCapture::messages() const
{
    // Nothing may log while this is held, since handle() would wait for the same mutex, which is
    // not recursive.
    std::lock_guard lock(gMutex);
    QStringList texts;
    for (const Message &message : mMessages)
        texts.append(message.text);
    return texts;
}

QStringList LogCapture::messages(QtMsgType type) const
{
    std::lock_guard lock(gMutex);
    QStringList texts;
    for (const Message &message : mMessages) {
        if (message.type == type)
            texts.append(message.text);
    }
    return texts;
}

QStringList LogCapture::messagesContaining(const QString &text) const
{
    // Works on the copy from messages() and takes no lock, because a second lock on this thread
    // would hang.
    return messages().filter(text);
}

bool LogCapture::contains(const QString &text) const
{
    return !messagesContaining(text).isEmpty();
}

void LogCapture::clear()
{
    std::lock_guard lock(gMutex);
    mMessages.clear();
}

} // namespace testsupport
