/*
 * Supplies the request tests with a request whose end is scripted and a delegate that writes down
 * the reports it gets. The request calls the base class's reporting methods itself, during
 * performRequest() or when the test asks, and the delegate notes the thread and the request's
 * state at that moment. Reports may come from a worker while the test reads them, so a mutex
 * guards the list, and the count of performs is atomic.
 */
#pragma once

#include "QFRequest/QFBaseRequest.h"
#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestDelegate.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// A request that ends as its script says, within performRequest() or when
// the test finishes it.
class ScriptedRequest : public QFBaseRequest
{
public:
    enum class Outcome { Complete,
                         Fail,
                         // Reports no end from performRequest(); the test has to finish or cancel
                         // the request, or it stays open.
                         Hold };

    explicit ScriptedRequest(Outcome outcome, QVariantMap result = {}) : mOutcome(outcome), mResult(std::move(result))
    {
        // Reads the member, as the parameter has been moved from. Without a result the value is
        // invalid but the key is still there, so the input is not empty until the request clears
        // it.
        setRequestInfo({ { QStringLiteral("input"), mResult.value(QStringLiteral("name")) } });
    }

    void performRequest() override
    {
        QFBaseRequest::performRequest();
        // Counted before the hook, so a test woken by the hook already sees the new count.
        ++mPerformed;
        if (mPerformHook)
            mPerformHook();
        if (mOutcome == Outcome::Complete)
            requestCompletedWithInfo(mResult);
        else if (mOutcome == Outcome::Fail)
            requestFailedWithError(error());
    }
    void cancelRequest() override
    {
        QFBaseRequest::cancelRequest();
        // Nothing in a scripted request notices a cancel later on, so the end is reported here at
        // once.
        requestCancelled();
    }

    void finish() { requestCompletedWithInfo(mResult); }
    // Runs on the performing thread as the request starts.
    void setPerformHook(std::function<void()> hook) { mPerformHook = std::move(hook); }
    void reportProgress(double progress)
    {
        // Stored first, so progress() changes even when the report goes no further.
        setProgress(progress);
        didCompleteRequestProgress(progress);
    }
    // Two reports of its end, of which only the first may count.
    void finishTwice()
    {
        requestCompletedWithInfo(mResult);
        requestFailedWithError(error());
    }
    int performed() const { return mPerformed.load(); }
    platform::Error error() const
    {
        // Built from the same values on each call, so two results compare equal.
        return platform::Error::make(QStringLiteral("test"), 7, mResult.value(QStringLiteral("name")).toString());
    }

private:
    Outcome mOutcome;
    QVariantMap mResult;
    std::atomic<int> mPerformed { 0 };
    std::function<void()> mPerformHook;
};

// Needs a QCoreApplication to exist; the thread it belongs to counts as the main one.
inline bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Every report it takes, with where it came and the request's state then.
class RecordingDelegate : public QFBatchRequestDelegate
{
public:
    struct Report
    {
        QString kind;
        bool mainThread = false;
        std::shared_ptr<QFRequestCallback> callback;
        quint64 statusDuring = 0;
        // Copied during the call, as the request clears its input afterwards.
        QVariantMap infoDuring;
    };

    explicit RecordingDelegate(Reports reports = kAllReports) : QFBatchRequestDelegate(reports) {}

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override
    {
        record(QStringLiteral("perform"), callback, *request);
    }
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override
    {
        record(QStringLiteral("error"), callback, *request);
    }
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<QFRequestProtocol> &request) override
    {
        record(QStringLiteral("cancel"), callback, *request);
    }
    void didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &request) override
    {
        record(QStringLiteral("progress %1").arg(progress), nullptr, *request);
    }
    void didPerformRequest(const std::shared_ptr<QFRequestProtocol> &child, const std::shared_ptr<QFRequestCallback> &callback) override
    {
        record(QStringLiteral("child"), callback, *child);
    }

    QList<Report> reports() const
    {
        const std::lock_guard lock(mMutex);
        return mReports;
    }
    // The kinds of the reports, in order.
    QStringList kinds() const
    {
        QStringList kinds;
        // reports() takes the lock and returns a copy. Locking here as well would deadlock, as
        // std::mutex is not recursive.
        for (const Report &report : reports())
            kinds.append(report.kind);
        return kinds;
    }

private:
    void record(const QString &kind, const std::shared_ptr<QFRequestCallback> &callback, const QFRequestProtocol &request)
    {
        const std::lock_guard lock(mMutex);
        mReports.append({ kind, onMainThread(), callback, request.status(), request.requestInfo() });
    }

    mutable std::mutex mMutex;
    QList<Report> mReports;
};
