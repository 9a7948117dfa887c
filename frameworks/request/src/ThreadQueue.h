#pragma once

#include <QPointer>

#include <functional>

class QObject;

// The work queue of one thread: what is posted runs later, in the order of
// posting, in that thread's event loop (the application's on the main
// thread, a request operation's on a queue's worker). A thread without a
// running event loop never runs it.
class ThreadQueue
{
public:
    // The queue of the calling thread.
    static ThreadQueue current();

    void post(std::function<void()> work) const;
    bool isMainThread() const { return mMainThread; }

private:
    ThreadQueue(QObject *context, bool mainThread) : mContext(context), mMainThread(mainThread) {}

    QPointer<QObject> mContext;
    bool mMainThread = false;
};
