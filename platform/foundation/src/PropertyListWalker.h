#pragma once

#include "platform/foundation/Error.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace platform {

// Receives the values of a property-list tree in document order, each already
// checked and converted to its exact property-list type.
class PropertyListVisitor
{
public:
    virtual ~PropertyListVisitor() = default;

    // Why a string or dictionary key cannot be written in this visitor's form;
    // empty when it can.
    virtual QString textProblem(const QString &) const { return {}; }

    virtual void integer(qint64 value) = 0;
    virtual void unsignedInteger(quint64 value) = 0; // only values above INT64_MAX
    virtual void real(double value) = 0;
    virtual void boolean(bool value) = 0;
    virtual void string(const QString &value) = 0;
    virtual void data(const QByteArray &value) = 0;
    virtual void date(const QDateTime &utc) = 0;
    virtual void beginArray(qsizetype count) = 0;
    virtual void endArray() = 0;
    virtual void beginDictionary(qsizetype count) = 0;
    virtual void key(const QString &key) = 0;
    virtual void endDictionary() = 0;
};

// Walks a QVariant tree for a visitor. Refuses, with an error that names the key
// path, any value without a property-list type, an invalid QVariant, an invalid
// date or one outside years 1 to 9999, text no form can write (U+0000, unpaired
// surrogates) or text the visitor cannot write, and containers nested deeper than PropertyList::kMaxDepth.
// On error the visitor may have received part of the tree.
class PropertyListWalker
{
public:
    static Error walk(const QVariant &root, PropertyListVisitor &visitor);

private:
    explicit PropertyListWalker(PropertyListVisitor &visitor) : mVisitor(visitor) {}

    Error visit(const QVariant &value);
    Error visitText(const QString &text, bool isKey);
    Error visitDate(const QDateTime &date);
    Error visitList(const QVariantList &list);
    Error visitStringList(const QStringList &list);
    Error visitMap(const QVariantMap &map);
    Error visitHash(const QVariantHash &hash);
    Error refuse(const QString &reason) const;

    PropertyListVisitor &mVisitor;
    struct PathEntry
    {
        QString key;          // in a dictionary
        qsizetype index = -1; // in an array
    };

    std::vector<PathEntry> mPath; // down to the value being visited
    int mDepth = 0;               // containers open around the value being visited
};

} // namespace platform
