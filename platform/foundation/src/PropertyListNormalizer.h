/*
 * Rebuilds a value from walk events in a fixed set of types, so that an int and a qint64, or a
 * hash and a map, come out alike. The scalar events add a value at once; the begin and end events
 * bracket a container on the stack.
 */
#pragma once

#include "PropertyListWalker.h"

#include <vector>

namespace platform {

// Builds, from a walk, the QVariant tree that reading the written list gives:
// the normal form of a property-list value.
class PropertyListNormalizer final : public PropertyListVisitor
{
public:
    static Result<QVariant> normalize(const QVariant &value);

    void integer(qint64 value) override { add(value); }
    void unsignedInteger(quint64 value) override { add(value); }
    void real(double value) override { add(value); }
    void boolean(bool value) override { add(value); }
    void string(const QString &value) override { add(value); }
    void data(const QByteArray &value) override { add(value); }
    void date(const QDateTime &utc) override { add(utc); }
    void beginArray(qsizetype) override { open(false); }
    void endArray() override { close(); }
    void beginDictionary(qsizetype) override { open(true); }
    void key(const QString &key) override { mKey = key; }
    void endDictionary() override { close(); }

private:
    struct Container
    {
        bool isDictionary;
        QVariantList list;
        QVariantMap map;
        // Where the finished container goes in an enclosing dictionary; not used when the parent
        // is an array or there is none.
        QString keyInParent;
    };

    PropertyListNormalizer() = default;

    void open(bool isDictionary);
    void close();
    void add(QVariant value);

    QVariant mRoot;
    std::vector<Container> mOpen;
    QString mKey;
};

} // namespace platform
