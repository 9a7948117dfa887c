#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <variant>

namespace platform {

// User-info keys with the meaning callers expect of them.
inline const QString kLocalizedDescriptionKey = QStringLiteral("NSLocalizedDescription");
inline const QString kLocalizedFailureReasonKey = QStringLiteral("NSLocalizedFailureReason");
inline const QString kUnderlyingErrorKey = QStringLiteral("NSUnderlyingError");
inline const QString kFilePathErrorKey = QStringLiteral("NSFilePath");

// A failure: a string domain, an integer code and a user-info map. A
// default-constructed error is the null error and means "no failure".
// Errors are never dropped unseen: a call that answers one is handled, or its
// error is let go through ignore() with the reason.
class [[nodiscard]] Error
{
public:
    Error() = default;
    Error(QString domain, qint64 code, QVariantMap userInfo = {});

    // The usual way to make one: a domain, a code and the text a user can read.
    static Error make(const QString &domain, qint64 code, const QString &description);

    bool isNull() const { return mDomain.isEmpty(); }
    explicit operator bool() const { return !isNull(); }

    const QString &domain() const { return mDomain; }
    qint64 code() const { return mCode; }
    const QVariantMap &userInfo() const { return mUserInfo; }

    // The description from the user info, or a generic sentence naming domain and code.
    QString localizedDescription() const;

    // Lets the error go. The reason says in a few words why nothing is lost,
    // e.g. "a string is always stored" or "logged by the callee".
    void ignore([[maybe_unused]] const char *reason) const {}

    bool operator==(const Error &other) const = default;

private:
    QString mDomain;
    qint64 mCode = 0;
    QVariantMap mUserInfo;
};

// A value or the error that prevented it.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : mState(std::move(value)) {}
    Result(Error error) : mState(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(mState); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<T>(mState); }
    T &value() & { return std::get<T>(mState); }
    T &&value() && { return std::get<T>(std::move(mState)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

    // The error; the null error when there is a value.
    Error error() const { return ok() ? Error() : std::get<Error>(mState); }

    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> mState;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::Error)
