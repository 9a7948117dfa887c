#pragma once

#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

// Reading an effect's tuning table (QFDataStore): numbers keyed by a
// parameter id written in decimal, or lists of numbers, taken whole or not at
// all. A table that is there but too short or of the wrong kind is refused
// with one log line that names it, so that the effect stays neutral rather
// than reading past its end.
class QFEffectTable
{
public:
    explicit QFEffectTable(QVariant root, QString name) : mRoot(std::move(root)), mName(std::move(name)) {}

    bool isValid() const { return mRoot.typeId() == QMetaType::QVariantMap; }
    // The whole table; empty when it is no dictionary.
    QVariantMap root() const { return isValid() ? mRoot.toMap() : QVariantMap(); }
    QVariant value(const QString &key) const;
    // The numbers under `key` by their ids, in ascending order; keys that are
    // no whole number are left out. Empty when the key is absent.
    std::map<int, float> numbersById(const QString &key) const;
    // The list under `key` when it has at least `minimumLength` numbers;
    // nothing (and a log line, when the key is there) otherwise.
    std::optional<std::vector<float>> numberList(const QString &key, size_t minimumLength) const;
    float number(const QString &key, float fallback = 0) const;
    const QString &name() const { return mName; }

    // The fault of a table that the effect found while using it.
    static void logFault(const QString &table, const QString &what);

private:
    QVariant mRoot;
    QString mName;
};
