/*
 * Carries a failure as a domain, a code and a map of details, in which the description is just one
 * entry.
 */
#include "platform/foundation/Error.h"

namespace platform {

Error::Error(QString domain, qint64 code, QVariantMap userInfo)
    : mDomain(std::move(domain)), mCode(code), mUserInfo(std::move(userInfo))
{
}

Error Error::make(const QString &domain, qint64 code, const QString &description)
{
    return Error(domain, code, { { kLocalizedDescriptionKey, description } });
}

QString Error::localizedDescription() const
{
    // A missing or empty description falls back on a sentence naming domain and code, so the
    // message is not blank.
    const QString description = mUserInfo.value(kLocalizedDescriptionKey).toString();
    if (!description.isEmpty())
        return description;
    return QStringLiteral("The operation couldn\u2019t be completed. (%1 error %2.)").arg(mDomain).arg(mCode);
}

} // namespace platform
