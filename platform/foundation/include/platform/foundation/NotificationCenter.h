#pragma once

#include <QHashFunctions>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace platform {

// One posted notification. The sender is compared by identity only.
struct Notification
{
    QString name;
    const void *sender = nullptr;
    QVariantMap userInfo;
};

class NotificationCenter;

// Keeps an observer registered for as long as it lives. Moving it moves the
// registration; destroying or resetting it removes the observer, which is safe
// even while the notification is being delivered.
class [[nodiscard]] ObserverToken
{
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken &&other) noexcept;
    ObserverToken &operator=(ObserverToken &&other) noexcept;
    ObserverToken(const ObserverToken &) = delete;
    ObserverToken &operator=(const ObserverToken &) = delete;
    ~ObserverToken();

    void reset();
    bool isActive() const { return mCenter != nullptr; }

private:
    friend class NotificationCenter;
    ObserverToken(NotificationCenter *center, quint64 id) : mCenter(center), mId(id) {}

    NotificationCenter *mCenter = nullptr;
    quint64 mId = 0;
};

// Delivers notifications by string name to the observers registered for that
// name (an empty name observes all) and, optionally, for one sender. Delivery
// runs on the posting thread, in registration order; observers may add or
// remove observers, or post, while being called.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // The process-wide centre; it lasts until the process ends.
    static NotificationCenter &defaultCenter();

    ObserverToken addObserver(const QString &name, const void *sender, Handler handler);
    ObserverToken addObserver(const QString &name, Handler handler) { return addObserver(name, nullptr, std::move(handler)); }

    void post(const Notification &notification);
    void post(const QString &name, const void *sender = nullptr, const QVariantMap &userInfo = {});

    // Delivers on the main thread: at once when called there, queued otherwise.
    void postOnMainThread(const Notification &notification);

private:
    friend class ObserverToken;
    struct Observer
    {
        quint64 id;
        QString name;
        const void *sender;
        Handler handler;
        std::atomic<bool> active { true };
    };

    // Observers filed by the name and sender they asked for (empty and null
    // for any), each file in registration order: a post looks at the four
    // files that can match it instead of at every observer of the process.
    using Key = std::pair<QString, const void *>;
    using File = std::map<quint64, std::shared_ptr<Observer>>;
    struct KeyHash
    {
        size_t operator()(const Key &key) const noexcept { return qHash(key.first, size_t(key.second)); }
    };

    void removeObserver(quint64 id);

    std::mutex mMutex;
    std::unordered_map<Key, File, KeyHash> mFiles;
    std::unordered_map<quint64, Key> mKeys;
    quint64 mNextId = 1;
};

} // namespace platform
