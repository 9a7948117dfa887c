#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// Checked conversion between property-list values and the C++ parameter and result
// types of served operations (see ServedProtocol).
namespace platform::detail {

template<typename T>
struct IsResult : std::false_type
{
};
template<typename T>
struct IsResult<Result<T>> : std::true_type
{
};

template<typename T>
inline constexpr bool kIsObjectType = std::is_same_v<T, QString> || std::is_same_v<T, QByteArray> || std::is_same_v<T, QDateTime> || std::is_same_v<T, QVariantList> || std::is_same_v<T, QVariantMap>;

// The value as a 64-bit integer when it holds an integer that fits; booleans and
// reals are not integers.
std::optional<qint64> integerArgument(const QVariant &value);
// The value as a double when it holds a real or an integer.
std::optional<double> realArgument(const QVariant &value);
// Null (nil on the far end): an invalid QVariant or nullptr.
bool isNullArgument(const QVariant &value);
std::optional<QStringList> stringListArgument(const QVariant &value);

// Words for the errors: "an integer", "a string" … for a value and for a parameter type.
QString describeValue(const QVariant &value);
template<typename T>
QString describeParameterType()
{
    if constexpr (std::is_same_v<T, bool>)
        return QStringLiteral("a boolean");
    else if constexpr (std::is_integral_v<T>)
        return QStringLiteral("an integer of %1 bits").arg(sizeof(T) * 8);
    else if constexpr (std::is_floating_point_v<T>)
        return QStringLiteral("a number");
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("a string");
    else if constexpr (std::is_same_v<T, QByteArray>)
        return QStringLiteral("data");
    else if constexpr (std::is_same_v<T, QDateTime>)
        return QStringLiteral("a date");
    else if constexpr (std::is_same_v<T, QVariantList>)
        return QStringLiteral("an array");
    else if constexpr (std::is_same_v<T, QStringList>)
        return QStringLiteral("an array of strings");
    else if constexpr (std::is_same_v<T, QVariantMap>)
        return QStringLiteral("a dictionary");
    else
        return QStringLiteral("any value");
}

Error argumentCountError(const QString &operation, qsizetype expected, qsizetype given);
Error argumentTypeError(const QString &operation, qsizetype index, const QString &expected, const QVariant &given);

// The argument as the parameter type, or nullopt when it does not fit. Numbers
// convert only without loss of range (an integer to a real, not a real to an
// integer, never a boolean to a number); null becomes the empty value of an object
// type (string, data, date, array, dictionary), as nil does on the far end.
template<typename T>
std::optional<T> argumentFromVariant(const QVariant &value)
{
    if constexpr (std::is_same_v<T, QVariant>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.metaType().id() == QMetaType::Bool)
            return value.toBool();
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        const std::optional<qint64> integer = integerArgument(value);
        if (!integer || !std::in_range<T>(*integer))
            return std::nullopt;
        return T(*integer);
    } else if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> real = realArgument(value);
        if (!real)
            return std::nullopt;
        return T(*real);
    } else if constexpr (std::is_same_v<T, QStringList>) {
        return stringListArgument(value);
    } else if constexpr (kIsObjectType<T>) {
        if (isNullArgument(value))
            return T();
        if (value.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return value.value<T>();
    } else {
        static_assert(!sizeof(T), "a served operation takes only property-list parameter types");
    }
}

// A result as a property-list value: void as null, integers widened to 64 bits,
// floats to doubles.
template<typename R>
QVariant resultToVariant(R &&value)
{
    using V = std::decay_t<R>;
    static_assert(!(std::is_unsigned_v<V> && sizeof(V) == 8 && !std::is_same_v<V, bool>),
                  "unsigned 64-bit results have no property-list form");
    if constexpr (std::is_same_v<V, bool>)
        return QVariant(value);
    else if constexpr (std::is_integral_v<V>)
        return QVariant(qint64(value));
    else if constexpr (std::is_floating_point_v<V>)
        return QVariant(double(value));
    else
        return QVariant::fromValue(std::forward<R>(value));
}

// Maps what an operation answered: a Result or an Error passes its failure on.
template<typename R>
Result<QVariant> operationResult(R &&value)
{
    using V = std::decay_t<R>;
    if constexpr (IsResult<V>::value) {
        if (!value.ok())
            return value.error();
        return resultToVariant(std::forward<R>(value).value());
    } else if constexpr (std::is_same_v<V, Error>) {
        if (value)
            return value;
        return QVariant();
    } else {
        return resultToVariant(std::forward<R>(value));
    }
}

// Checks the arguments against Params, converts them and calls function with them.
template<typename R, typename... Params, typename Function, std::size_t... I>
Result<QVariant> invokeConverted(const QString &operation, const QVariantList &arguments, Function &&function,
                                 std::index_sequence<I...>)
{
    if (arguments.size() != qsizetype(sizeof...(Params)))
        return argumentCountError(operation, sizeof...(Params), arguments.size());
    [[maybe_unused]] std::tuple<std::optional<Params>...> converted { argumentFromVariant<Params>(arguments.at(I))... };
    Error error;
    ((error = !error && !std::get<I>(converted)
          ? argumentTypeError(operation, I, describeParameterType<Params>(), arguments.at(I))
          : error),
     ...);
    if (error)
        return error;
    if constexpr (std::is_void_v<R>) {
        function(std::move(*std::get<I>(converted))...);
        return QVariant();
    } else {
        return operationResult(function(std::move(*std::get<I>(converted))...));
    }
}

} // namespace platform::detail
