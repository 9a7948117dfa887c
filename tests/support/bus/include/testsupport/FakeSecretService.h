#pragma once

#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMap>
#include <QMutex>

// A small Secret Service ("org.freedesktop.secrets") for tests: one unlocked
// collection, also known as the default alias, plain (unencrypted) sessions only,
// no prompts. Items live in memory.
class FakeSecretService : public QDBusVirtualObject
{
public:
    static inline const QString kRootPath = QStringLiteral("/org/freedesktop/secrets");

    struct Item
    {
        QMap<QString, QString> attributes;
        QString label;
        QByteArray secret;
        QString contentType;
    };

    FakeSecretService();

    QList<Item> items() const;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QDBusMessage answer(const QDBusMessage &message);
    QDBusMessage answerService(const QDBusMessage &message);
    QDBusMessage answerCollection(const QDBusMessage &message);
    QDBusMessage answerItem(const QDBusMessage &message);
    QDBusMessage answerProperties(const QDBusMessage &message);
    QList<QDBusObjectPath> search(const QMap<QString, QString> &attributes) const;
    QVariant secretFor(const QString &itemPath) const;

    mutable QMutex mMutex;
    QMap<QString, Item> mItems; // by object path
    int mLastItem = 0;
    int mLastSession = 0;
};
