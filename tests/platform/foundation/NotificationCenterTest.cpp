/*
 * Checks who is called for a post, in what order and on which thread. Observers register for a
 * name and a sender, where an empty name or a null sender matches anything, and stay registered as
 * long as the token they were given. A post calls its handlers before it returns, while
 * postOnMainThread() leaves delivery to the main thread's event handling.
 */
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

using platform::Notification;
using platform::NotificationCenter;
using platform::ObserverToken;

TEST(NotificationCenter, DeliversByNameAndSender)
{
    NotificationCenter center;
    int a = 0, b = 0;
    QStringList anyNames;
    // Senders are told apart by address alone; both hold the same value.
    const int senderA = 0, senderB = 0;
    ObserverToken onlyA = center.addObserver(QStringLiteral("Changed"), &senderA, [&](const Notification &n) {
        a++;
        EXPECT_EQ(n.userInfo.value(QStringLiteral("NewStatus")).toInt(), 2);
    });
    ObserverToken onlyB = center.addObserver(QStringLiteral("Changed"), &senderB, [&](const Notification &) { b++; });
    ObserverToken all = center.addObserver(QString(), [&](const Notification &n) { anyNames << n.name; });

    center.post(QStringLiteral("Changed"), &senderA, { { QStringLiteral("NewStatus"), 2 } });
    center.post(QStringLiteral("Other"));

    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(anyNames, (QStringList { QStringLiteral("Changed"), QStringLiteral("Other") }));
}

TEST(NotificationCenter, DeliversToEveryMatchingObserverInRegistrationOrder)
{
    NotificationCenter center;
    const int sender = 0, other = 0;
    QStringList calls;
    const auto observe = [&](const QString &name, const void *from, const QString &label) {
        // The label is captured by copy because the handler is called long after observe() has
        // returned and its parameters are gone.
        return center.addObserver(name, from, [&calls, label](const Notification &) { calls << label; });
    };
    // Interleaved over every kind of registration, with some that must not match.
    std::vector<ObserverToken> tokens;
    // The tokens are kept in the vector because a dropped token would end its registration at
    // once.
    tokens.push_back(observe(QString(), nullptr, QStringLiteral("any")));
    tokens.push_back(observe(QStringLiteral("N"), &sender, QStringLiteral("N from sender")));
    tokens.push_back(observe(QStringLiteral("N"), &other, QStringLiteral("N from other")));
    tokens.push_back(observe(QStringLiteral("N"), nullptr, QStringLiteral("N")));
    tokens.push_back(observe(QString(), &sender, QStringLiteral("any from sender")));
    tokens.push_back(observe(QStringLiteral("M"), nullptr, QStringLiteral("M")));
    tokens.push_back(observe(QStringLiteral("N"), &sender, QStringLiteral("N from sender again")));

    center.post(QStringLiteral("N"), &sender);
    EXPECT_EQ(calls, (QStringList { QStringLiteral("any"), QStringLiteral("N from sender"), QStringLiteral("N"), QStringLiteral("any from sender"), QStringLiteral("N from sender again") }));
    calls.clear();
    // A post without a sender reaches only observers that asked for no particular one, so both
    // registrations for &sender stay silent.
    center.post(QStringLiteral("N"));
    EXPECT_EQ(calls, (QStringList { QStringLiteral("any"), QStringLiteral("N") }));
    calls.clear();
    // Positions 1 and 4 are "N from sender" and "any from sender"; the others must keep their
    // order.
    tokens.at(1).reset();
    tokens.at(4).reset();
    center.post(QStringLiteral("N"), &sender);
    EXPECT_EQ(calls, (QStringList { QStringLiteral("any"), QStringLiteral("N"), QStringLiteral("N from sender again") }));
}

TEST(NotificationCenter, TokenRemovesObserverEvenDuringDelivery)
{
    NotificationCenter center;
    int secondCalls = 0;
    // Declared ahead of the first observer, whose handler refers to it, and filled only
    // afterwards. The first observer registers earlier and so runs earlier, which means the second
    // is removed after the post has begun but before its turn.
    ObserverToken second;
    // The first observer removes the second one while the post is running.
    ObserverToken first = center.addObserver(QStringLiteral("N"), [&](const Notification &) { second.reset(); });
    second = center.addObserver(QStringLiteral("N"), [&](const Notification &) { secondCalls++; });
    // The third observer removes itself and adds a new one while being called.
    ObserverToken third;
    ObserverToken added;
    third = center.addObserver(QStringLiteral("N"), [&](const Notification &) {
        // The handler goes on using its captures after this reset, so they must outlive the
        // removal of their own registration.
        third.reset();
        added = center.addObserver(QStringLiteral("N"), [](const Notification &) {});
    });

    center.post(QStringLiteral("N"));
    EXPECT_EQ(secondCalls, 0);
    EXPECT_FALSE(third.isActive());
    EXPECT_TRUE(added.isActive());

    {
        int scoped = 0;
        ObserverToken token = center.addObserver(QStringLiteral("N"), [&](const Notification &) { scoped++; });
        center.post(QStringLiteral("N"));
        EXPECT_EQ(scoped, 1);
    }
    center.post(QStringLiteral("N")); // must not call the destroyed observer's handler
}

TEST(NotificationCenter, PostOnMainThreadFromWorkerIsDeliveredOnMainThread)
{
    NotificationCenter center;
    QThread *deliveredOn = nullptr;
    ObserverToken token = center.addObserver(QStringLiteral("N"), [&](const Notification &) {
        deliveredOn = QThread::currentThread();
    });
    std::unique_ptr<QThread> worker(QThread::create([&] { center.postOnMainThread({ QStringLiteral("N"), nullptr, {} }); }));
    worker->start();
    worker->wait();
    // The worker has finished, but wait() blocks the main thread without handling its events, so
    // the notification is still pending. Had it been delivered on the worker, the pointer would
    // already be set.
    EXPECT_EQ(deliveredOn, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}
