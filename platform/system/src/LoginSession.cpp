#include "platform/system/LoginSession.h"

#include "LoginManagerBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcLoginSession, "pixmosa.platform.session")

namespace platform {

// Receives the login manager's property changes of one session.
class LoginSessionListener : public QObject
{
    Q_OBJECT
public:
    explicit LoginSessionListener(std::function<void(const QVariantMap &, const QStringList &)> changed)
        : mChanged(std::move(changed))
    {
    }

public Q_SLOTS:
    void propertiesChanged(const QString &interfaceName, const QVariantMap &changed, const QStringList &invalidated);

private:
    std::function<void(const QVariantMap &, const QStringList &)> mChanged;
};

namespace {

const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kActiveProperty = QStringLiteral("Active");

std::optional<bool> readActive(const QString &objectPath)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kLoginService, objectPath, kPropertiesInterface, QStringLiteral("Get"));
    call << kSessionInterface << kActiveProperty;
    const QDBusReply<QDBusVariant> reply = QDBusConnection::systemBus().call(call, QDBus::Block, kBusCallTimeoutMs);
    if (!reply.isValid())
        return std::nullopt;
    return reply.value().variant().toBool();
}

} // namespace

void LoginSessionListener::propertiesChanged(const QString &interfaceName, const QVariantMap &changed,
                                             const QStringList &invalidated)
{
    if (interfaceName == kSessionInterface)
        mChanged(changed, invalidated);
}

std::unique_ptr<LoginSession> LoginSession::forThisProcess(ActiveHandler handler)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCInfo(lcLoginSession).noquote() << "no system bus: the session's switches are not followed";
        return nullptr;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kLoginService, kLoginPath, kLoginManagerInterface,
                                                       QStringLiteral("GetSessionByPID"));
    call << quint32(QCoreApplication::applicationPid());
    const QDBusReply<QDBusObjectPath> session = bus.call(call, QDBus::Block, kBusCallTimeoutMs);
    if (!session.isValid()) {
        qCInfo(lcLoginSession).noquote() << "the login manager knows no session of this process:"
                                         << session.error().message();
        return nullptr;
    }
    const QString path = session.value().path();
    std::unique_ptr<LoginSession> loginSession(new LoginSession(path, readActive(path).value_or(true), std::move(handler)));
    LoginSession *self = loginSession.get();
    auto listener = std::make_unique<LoginSessionListener>([self](const QVariantMap &changed, const QStringList &invalidated) {
        if (changed.contains(kActiveProperty))
            self->update(changed.value(kActiveProperty).toBool());
        else if (invalidated.contains(kActiveProperty))
            self->update(readActive(self->mObjectPath).value_or(self->mActive));
    });
    if (!bus.connect(kLoginService, path, kPropertiesInterface, QStringLiteral("PropertiesChanged"), listener.get(),
                     SLOT(propertiesChanged(QString, QVariantMap, QStringList)))) {
        qCWarning(lcLoginSession).noquote() << "cannot follow the session's switches:" << bus.lastError().message();
        return nullptr;
    }
    loginSession->mListener = std::move(listener);
    return loginSession;
}

LoginSession::LoginSession(QString objectPath, bool active, ActiveHandler handler)
    : mObjectPath(std::move(objectPath)), mActive(active), mHandler(std::move(handler))
{
}

LoginSession::~LoginSession() = default;

void LoginSession::update(bool active)
{
    if (active == mActive)
        return;
    mActive = active;
    if (mHandler)
        mHandler(active);
}

} // namespace platform

#include "LoginSession.moc"
