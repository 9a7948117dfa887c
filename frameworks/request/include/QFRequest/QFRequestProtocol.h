#pragma once

#include "QFRequest/QFRequestExport.h"

#include <QMetaType>
#include <QVariantMap>

#include <functional>
#include <memory>

class QFRequestDelegate;

// The states of a request. Completed, cancelled and failed are final: a
// request reaches exactly one of them, once.
enum QFRequestStatus : quint64 {
    kQFRequestIdle = 0,
    kQFRequestRunning = 1,
    kQFRequestCompleted = 2,
    kQFRequestCancelled = 3,
    kQFRequestFailed = 4,
};

inline bool isFinalRequestStatus(quint64 status)
{
    return status == kQFRequestCompleted || status == kQFRequestCancelled || status == kQFRequestFailed;
}

// What every request answers, whoever runs it: an operation on a queue, a
// batch, or the caller's own thread. Every member is safe to call from any
// thread.
class QFREQUEST_EXPORT QFRequestProtocol
{
public:
    virtual ~QFRequestProtocol();

    virtual void performRequest() = 0;
    virtual void cancelRequest() = 0;

    // Held weakly: a delegate that goes away stops receiving reports.
    virtual std::shared_ptr<QFRequestDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<QFRequestDelegate> delegate) = 0;
    // 0.0 to 1.0 by convention.
    virtual double progress() const = 0;
    virtual void setProgress(double progress) = 0;
    // Progress reaches the delegate only while this is on.
    virtual bool showProgress() const = 0;
    virtual void setShowProgress(bool show) = 0;
    // The request's input; cleared when the request has finished.
    virtual QVariantMap requestInfo() const = 0;
    virtual void setRequestInfo(const QVariantMap &info) = 0;
    // Whether the request may run on a worker thread; read by whoever
    // schedules it, only kept here.
    virtual bool isThreadSafe() const = 0;
    virtual void setIsThreadSafe(bool threadSafe) = 0;
    virtual quint64 status() const = 0;

    // Calls `finished` once the request has its final status (and its
    // delegate heard of it), on the thread that set it; at once when it has
    // one already.
    virtual void notifyWhenFinished(std::function<void()> finished) = 0;
};

Q_DECLARE_METATYPE(std::shared_ptr<QFRequestProtocol>)
