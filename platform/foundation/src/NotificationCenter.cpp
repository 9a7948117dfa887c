#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace platform {

ObserverToken::ObserverToken(ObserverToken &&other) noexcept
    : mCenter(std::exchange(other.mCenter, nullptr)), mId(std::exchange(other.mId, 0))
{
}

ObserverToken &ObserverToken::operator=(ObserverToken &&other) noexcept
{
    if (this != &other) {
        reset();
        mCenter = std::exchange(other.mCenter, nullptr);
        mId = std::exchange(other.mId, 0);
    }
    return *this;
}

ObserverToken::~ObserverToken()
{
    reset();
}

void ObserverToken::reset()
{
    if (mCenter)
        mCenter->removeObserver(mId);
    mCenter = nullptr;
    mId = 0;
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    // Never destroyed: observers held by other process-wide objects (the
    // registry's services) go at the end of the process, in whatever order.
    static NotificationCenter *center = new NotificationCenter;
    return *center;
}

ObserverToken NotificationCenter::addObserver(const QString &name, const void *sender, Handler handler)
{
    std::lock_guard lock(mMutex);
    const quint64 id = mNextId++;
    auto observer = std::make_shared<Observer>();
    observer->id = id;
    observer->name = name;
    observer->sender = sender;
    observer->handler = std::move(handler);
    mObservers.push_back(std::move(observer));
    return ObserverToken(this, id);
}

void NotificationCenter::removeObserver(quint64 id)
{
    std::lock_guard lock(mMutex);
    std::erase_if(mObservers, [id](const std::shared_ptr<Observer> &observer) {
        if (observer->id != id)
            return false;
        observer->active = false;
        return true;
    });
}

void NotificationCenter::post(const Notification &notification)
{
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(mMutex);
        for (const auto &observer : mObservers) {
            if ((observer->name.isEmpty() || observer->name == notification.name)
                && (!observer->sender || observer->sender == notification.sender))
                matching.push_back(observer);
        }
    }
    // An observer removed by an earlier handler of this delivery is skipped.
    for (const auto &observer : matching) {
        if (observer->active)
            observer->handler(notification);
    }
}

void NotificationCenter::post(const QString &name, const void *sender, const QVariantMap &userInfo)
{
    post(Notification { name, sender, userInfo });
}

void NotificationCenter::postOnMainThread(const Notification &notification)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        post(notification);
        return;
    }
    QMetaObject::invokeMethod(
        app, [this, notification] { post(notification); }, Qt::QueuedConnection);
}

} // namespace platform
