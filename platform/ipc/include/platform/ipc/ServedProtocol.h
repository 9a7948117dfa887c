#pragma once

#include "platform/ipc/ArgumentConversion.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/ServedObject.h"

#include <QHash>
#include <QStringList>
#include <concepts>
#include <functional>
#include <memory>

namespace platform {

// The operations a class serves over the link, declared once per protocol and
// mapped to member functions:
//
//     static const ServedProtocol<KLProxyConnection> base = ServedProtocol<KLProxyConnection>("KLProxyConnection")
//         .add("userDefaults", &KLProxyConnection::userDefaults);
//     static const ServedProtocol<CaptureAppDelegate> served = ServedProtocol<CaptureAppDelegate>("KLCaptureAndRecordProtocol")
//         .extend(base)
//         .add("startCaptureWithId:captureInfo:", &CaptureAppDelegate::startCapture);
//
// An operation name is a selector: it has one ':' per parameter. Parameters are
// property-list types (bool, integers, float, double, QString, QByteArray,
// QDateTime, QVariantList, QStringList, QVariantMap, or QVariant for any value),
// converted with the checks of argumentFromVariant(); a wrong argument count or
// type answers BadArguments and never reaches the member function. A member
// function may answer void, a property-list type, Error (null for success) or
// Result<T> to fail with its own error.
template<typename T>
class ServedProtocol
{
public:
    using Operation = std::function<Result<QVariant>(T &target, const QVariantList &arguments)>;

    explicit ServedProtocol(QString name) : mNames { std::move(name) } {}

    const QString &name() const { return mNames.first(); }

    // Serves every operation of a protocol of a base class as well, and conforms to it.
    template<typename Base>
    requires std::derived_from<T, Base>
        ServedProtocol &extend(const ServedProtocol<Base> &base)
    {
        for (const QString &protocolName : base.mNames) {
            if (!mNames.contains(protocolName))
                mNames.append(protocolName);
        }
        for (auto it = base.mOperations.cbegin(); it != base.mOperations.cend(); ++it) {
            mOperations.insert(it.key(), [operation = it.value()](T &target, const QVariantList &arguments) {
                return operation(static_cast<Base &>(target), arguments);
            });
        }
        return *this;
    }

    template<typename R, typename Class, typename... Params>
    requires std::derived_from<T, Class>
        ServedProtocol &add(const QString &operation, R (Class::*method)(Params...))
    {
        return addOperation<R, std::decay_t<Params>...>(operation,
                                                        [method](T &target, auto &&...arguments) -> R {
                                                            return (target.*method)(std::forward<decltype(arguments)>(arguments)...);
                                                        });
    }

    template<typename R, typename Class, typename... Params>
    requires std::derived_from<T, Class>
        ServedProtocol &add(const QString &operation, R (Class::*method)(Params...) const)
    {
        return addOperation<R, std::decay_t<Params>...>(operation,
                                                        [method](T &target, auto &&...arguments) -> R {
                                                            return (target.*method)(std::forward<decltype(arguments)>(arguments)...);
                                                        });
    }

    // Serves a method of a part of the target (an object it owns), reached
    // through the target's accessor of that part.
    template<typename R, typename Part, typename PartClass, typename... Params>
    requires std::derived_from<Part, PartClass>
        ServedProtocol &add(const QString &operation, Part &(T::*accessor)(), R (PartClass::*method)(Params...))
    {
        return addOperation<R, std::decay_t<Params>...>(operation,
                                                        [accessor, method](T &target, auto &&...arguments) -> R {
                                                            return ((target.*accessor)().*method)(std::forward<decltype(arguments)>(arguments)...);
                                                        });
    }

    template<typename R, typename Part, typename PartClass, typename... Params>
    requires std::derived_from<Part, PartClass>
        ServedProtocol &add(const QString &operation, Part &(T::*accessor)(), R (PartClass::*method)(Params...) const)
    {
        return addOperation<R, std::decay_t<Params>...>(operation,
                                                        [accessor, method](T &target, auto &&...arguments) -> R {
                                                            return ((target.*accessor)().*method)(std::forward<decltype(arguments)>(arguments)...);
                                                        });
    }

    bool contains(const QString &operation) const { return mOperations.contains(operation); }
    bool conformsTo(const QString &protocolName) const { return mNames.contains(protocolName); }
    QStringList operations() const { return mOperations.keys(); }

    Result<QVariant> invoke(T &target, const QString &operation, const QVariantList &arguments) const
    {
        const auto it = mOperations.constFind(operation);
        if (it == mOperations.cend()) {
            return linkError(LinkErrorCode::UnknownOperation,
                             QStringLiteral("%1 does not serve the operation \u201c%2\u201d").arg(name(), operation));
        }
        return it.value()(target, arguments);
    }

    // The served object that answers this protocol's operations on target, which
    // must outlive it.
    std::shared_ptr<ServedObject> serve(T &target) const;

private:
    template<typename>
    friend class ServedProtocol;

    template<typename R, typename... Params, typename Function>
    ServedProtocol &addOperation(const QString &operation, Function function)
    {
        Q_ASSERT_X(operation.count(QLatin1Char(':')) == qsizetype(sizeof...(Params)), "ServedProtocol::add",
                   "an operation name has one ':' per parameter");
        mOperations.insert(operation, [operation, function](T &target, const QVariantList &arguments) {
            return detail::invokeConverted<R, Params...>(
                operation, arguments, [&](auto &&...converted) -> R {
                    return function(target, std::forward<decltype(converted)>(converted)...);
                },
                std::index_sequence_for<Params...>());
        });
        return *this;
    }

    QStringList mNames;
    QHash<QString, Operation> mOperations;
};

// Answers a protocol's operations on one target object.
template<typename T>
class ProtocolServant final : public ServedObject
{
public:
    ProtocolServant(T &target, ServedProtocol<T> protocol) : mTarget(target), mProtocol(std::move(protocol)) {}

    bool respondsToOperation(const QString &operation) const override { return mProtocol.contains(operation); }
    Result<QVariant> invokeOperation(const QString &operation, const QVariantList &arguments) override
    {
        return mProtocol.invoke(mTarget, operation, arguments);
    }
    bool conformsToProtocol(const QString &protocolName) const override { return mProtocol.conformsTo(protocolName); }

private:
    T &mTarget;
    ServedProtocol<T> mProtocol;
};

template<typename T>
std::shared_ptr<ServedObject> ServedProtocol<T>::serve(T &target) const
{
    return std::make_shared<ProtocolServant<T>>(target, *this);
}

} // namespace platform
