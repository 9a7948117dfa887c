/*
 * Turns a QVariant tree into calls on a visitor, or into an error that says where the tree cannot
 * be written. visit() chooses by kind, and the container methods call it again for their items.
 * mPath and mDepth follow the position, and refuse() words the path for the message. The first
 * error ends the walk without unwinding either of them, which is fine because a walker serves a
 * single walk() call.
 */
#include "PropertyListWalker.h"

#include "PropertyListText.h"
#include "platform/foundation/PropertyList.h"

#include <QStringList>
#include <optional>

namespace platform {

Error PropertyListWalker::walk(const QVariant &root, PropertyListVisitor &visitor)
{
    PropertyListWalker walker(visitor);
    return walker.visit(root);
}

Error PropertyListWalker::visit(const QVariant &value)
{
    using Kind = PropertyList::Kind;
    switch (PropertyList::kindOf(value)) {
    case Kind::Boolean:
        mVisitor.boolean(value.toBool());
        return {};
    case Kind::Integer:
        // The kind is known to be an integer here, so an empty result can only mean a value above
        // INT64_MAX.
        if (const std::optional<qint64> number = PropertyList::signedInteger(value))
            mVisitor.integer(*number);
        else
            mVisitor.unsignedInteger(value.toULongLong());
        return {};
    case Kind::Real:
        mVisitor.real(value.toDouble());
        return {};
    case Kind::String:
        return visitText(value.toString(), false);
    case Kind::Data:
        mVisitor.data(value.toByteArray());
        return {};
    case Kind::Date:
        return visitDate(value.toDateTime());
    case Kind::Array:
        if (value.typeId() == QMetaType::QStringList)
            return visitStringList(value.toStringList());
        return visitList(value.toList());
    case Kind::Dictionary:
        if (value.typeId() == QMetaType::QVariantHash)
            return visitHash(value.toHash());
        return visitMap(value.toMap());
    case Kind::None:
        return refuse(QStringLiteral("an invalid QVariant has no property-list form"));
    case Kind::Unsupported:
        break;
    }
    return refuse(QStringLiteral("a value of type %1 has no property-list form")
                      .arg(QString::fromLatin1(value.metaType().name())));
}

Error PropertyListWalker::visitText(const QString &text, bool isKey)
{
    // The binary rule is the least that any form demands, so it is checked for every visitor;
    // textProblem() can add stricter limits, such as those of XML.
    QString problem = PropertyListText::problem(text, PropertyList::Format::Binary);
    if (problem.isEmpty())
        problem = mVisitor.textProblem(text);
    if (!problem.isEmpty())
        return refuse(problem);
    if (isKey)
        mVisitor.key(text);
    else
        mVisitor.string(text);
    return {};
}

Error PropertyListWalker::visitDate(const QDateTime &date)
{
    if (!date.isValid())
        return refuse(QStringLiteral("an invalid date cannot be stored"));
    const QDateTime utc = date.toUTC();
    // The year is tested after conversion: 23:30 on 31 December 9999 at one hour behind UTC falls
    // in year 10000 and is refused.
    if (utc.date().year() < 1 || utc.date().year() > 9999)
        return refuse(QStringLiteral("dates outside years 1 to 9999 cannot be stored"));
    mVisitor.date(utc);
    return {};
}

Error PropertyListWalker::visitList(const QVariantList &list)
{
    // The root container is visited at depth 0, so exactly kMaxDepth containers may be nested.
    // This also bounds the recursion.
    if (mDepth >= PropertyList::kMaxDepth)
        return refuse(QStringLiteral("containers are nested more than %1 deep").arg(PropertyList::kMaxDepth));
    ++mDepth;
    mVisitor.beginArray(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        mPath.push_back({ QString(), i });
        if (Error error = visit(list.at(i)))
            return error;
        // Popped only after success; refuse() has already read the path when an error returns.
        mPath.pop_back();
    }
    mVisitor.endArray();
    --mDepth;
    return {};
}

Error PropertyListWalker::visitStringList(const QStringList &list)
{
    // Each string becomes a QVariant and takes the normal route, so it gets the same text checks
    // and path entries.
    QVariantList items;
    items.reserve(list.size());
    for (const QString &item : list)
        items.append(item);
    return visitList(items);
}

Error PropertyListWalker::visitHash(const QVariantHash &hash)
{
    // Sorted like a map, so that equal trees give the same output.
    QVariantMap map;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return visitMap(map);
}

Error PropertyListWalker::visitMap(const QVariantMap &map)
{
    if (mDepth >= PropertyList::kMaxDepth)
        return refuse(QStringLiteral("containers are nested more than %1 deep").arg(PropertyList::kMaxDepth));
    ++mDepth;
    mVisitor.beginDictionary(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // The index -1 marks a dictionary entry. It is pushed before the key is checked, so that a
        // refused key appears in the path itself.
        mPath.push_back({ it.key(), -1 });
        if (Error error = visitText(it.key(), true))
            return error;
        if (Error error = visit(it.value()))
            return error;
        mPath.pop_back();
    }
    mVisitor.endDictionary();
    --mDepth;
    return {};
}

Error PropertyListWalker::refuse(const QString &reason) const
{
    QString path;
    // The key "pages", the index 2 and the key "title" give "pages[2].title".
    for (const PathEntry &entry : mPath) {
        if (entry.index >= 0)
            path += QStringLiteral("[%1]").arg(entry.index);
        else
            path += (path.isEmpty() ? QString() : QStringLiteral(".")) + entry.key;
    }
    constexpr qsizetype kShownEnds = 60; // of a long path, its beginning and end tell enough
    // A path of up to 180 characters is shown whole; one of 181 shrinks to 60 + 1 + 60 = 121. The
    // error's key path entry keeps the full text.
    const QString shown = path.size() <= 3 * kShownEnds ? path : path.left(kShownEnds) + QStringLiteral("\u2026") + path.right(kShownEnds);
    const QString where = path.isEmpty() ? QStringLiteral("the root value") : QStringLiteral("\u201c%1\u201d").arg(shown);
    return Error(kPropertyListErrorDomain, PropertyList::WriteInvalidError,
                 { { kLocalizedDescriptionKey, QStringLiteral("The property list cannot be written: %1 at %2.").arg(reason, where) },
                   { kPropertyListKeyPathErrorKey, path } });
}

} // namespace platform
