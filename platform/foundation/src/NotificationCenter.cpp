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
    Key key { name, sender };
    mFiles[key].emplace(id, std::move(observer));
    mKeys.emplace(id, std::move(key));
    return ObserverToken(this, id);
}

void NotificationCenter::removeObserver(quint64 id)
{
    std::lock_guard lock(mMutex);
    const auto key = mKeys.find(id);
    if (key == mKeys.end())
        return;
    const auto file = mFiles.find(key->second);
    mKeys.erase(key);
    if (file == mFiles.end())
        return;
    if (const auto observer = file->second.find(id); observer != file->second.end()) {
        observer->second->active = false;
        file->second.erase(observer);
    }
    if (file->second.empty())
        mFiles.erase(file);
}

void NotificationCenter::post(const Notification &notification)
{
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(mMutex);
        // The same file may come twice (no name or no sender): taken once, by identifier.
        const Key keys[] = { { notification.name, notification.sender },
                             { QString(), notification.sender },
                             { notification.name, nullptr },
                             { QString(), nullptr } };
        File ordered;
        for (const Key &key : keys)
            if (const auto file = mFiles.find(key); file != mFiles.end())
                ordered.insert(file->second.begin(), file->second.end());
        matching.reserve(ordered.size());
        for (auto &[id, observer] : ordered)
            matching.push_back(std::move(observer));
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
