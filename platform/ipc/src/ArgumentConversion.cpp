/*
 * Reads loosely typed link arguments as the C++ types that operations take, and words the
 * BadArguments errors for those that do not fit. A converter answers nullopt for a mismatch
 * instead of a default, so a wrong type stays distinct from a zero or an empty list. The error
 * texts name the type of the given value, not its content.
 */
#include "platform/ipc/ArgumentConversion.h"

#include "platform/foundation/PropertyList.h"
#include "platform/ipc/LinkError.h"

namespace platform::detail {

std::optional<qint64> integerArgument(const QVariant &value)
{
    return PropertyList::signedInteger(value);
}

std::optional<double> realArgument(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return value.toDouble();
    // An integer passes for a real, so 3 arrives as 3.0; beyond 2^53 in magnitude the double may
    // be rounded.
    if (const std::optional<qint64> integer = integerArgument(value))
        return double(*integer);
    return std::nullopt;
}

bool isNullArgument(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::UnknownType || type == QMetaType::Nullptr;
}

std::optional<QStringList> stringListArgument(const QVariant &value)
{
    // Null counts as an empty list, not as a mismatch.
    if (isNullArgument(value))
        return QStringList();
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList();
    if (value.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList strings;
    // One element of another type refuses the whole list: ("a", 1) gives nullopt, not ("a").
    for (const QVariant &element : value.toList()) {
        if (element.metaType().id() != QMetaType::QString)
            return std::nullopt;
        strings.append(element.toString());
    }
    return strings;
}

QString describeValue(const QVariant &value)
{
    if (isNullArgument(value))
        return QStringLiteral("null");
    // Asked before the integer test, so a bool is called a boolean whatever integerArgument()
    // makes of it.
    if (value.metaType().id() == QMetaType::Bool)
        return QStringLiteral("a boolean");
    if (integerArgument(value))
        return QStringLiteral("an integer");
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("a real number");
    case QMetaType::QString:
        return QStringLiteral("a string");
    case QMetaType::QByteArray:
        return QStringLiteral("data");
    case QMetaType::QDateTime:
        return QStringLiteral("a date");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QStringLiteral("an array");
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return QStringLiteral("a dictionary");
    default:
        return QStringLiteral("a value of type %1").arg(QLatin1String(value.metaType().name()));
    }
}

Error argumentCountError(const QString &operation, qsizetype expected, qsizetype given)
{
    return linkError(LinkErrorCode::BadArguments, QStringLiteral("\u201c%1\u201d takes %2 arguments, not %3").arg(operation).arg(expected).arg(given));
}

Error argumentTypeError(const QString &operation, qsizetype index, const QString &expected, const QVariant &given)
{
    // The index counts from 0 and the text from 1. The last three texts go in with one arg() call,
    // so a "%3" inside an operation name is not taken for a placeholder.
    return linkError(LinkErrorCode::BadArguments, QStringLiteral("argument %1 of \u201c%2\u201d must be %3, not %4").arg(index + 1).arg(operation, expected, describeValue(given)));
}

} // namespace platform::detail
