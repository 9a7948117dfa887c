#pragma once

#include "platform/capture/GlobalHotKeys.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <memory>

namespace platform {

class PortalRequest;

// Global hot keys through the desktop portal's GlobalShortcuts interface
// ("org.freedesktop.portal.GlobalShortcuts" of "org.freedesktop.portal.Desktop"),
// which a Wayland desktop offers where its portal back-end implements it
// (KDE Plasma's; newer GNOME and Hyprland ones too). The keys asked for are
// bound together, once the calls of one turn of the event loop are made: a
// session is created (CreateSession), the keys are bound with their
// combinations as preferred triggers (BindShortcuts; the desktop may ask the
// user or choose other triggers), and what was bound is read back
// (ListShortcuts' "trigger_description"). Every answer comes through the
// Response signal of a request object and is handled as it comes, so no call
// here waits. A change of the keys binds them anew in a new session; a
// change the user makes in the desktop's settings comes as ShortcutsChanged.
// Activated calls the handler with the key's id; Deactivated (the release)
// does nothing.
class GlobalHotKeysPortal : public QObject, public GlobalHotKeys
{
    Q_OBJECT

public:
    inline static const QString kServiceName = QStringLiteral("org.freedesktop.portal.Desktop");
    inline static const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

    // On the bus of that address, or the session bus when it is empty.
    explicit GlobalHotKeysPortal(const QString &busAddress = {});
    ~GlobalHotKeysPortal() override;

    QString name() const override;
    void setHandler(std::function<void(int id)> handler) override { mHandler = std::move(handler); }
    Error registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description) override;
    void unregisterHotKey(int id) override;
    void unregisterAll() override;
    Bindings bindings() const override;
    void setBindingsHandler(std::function<void()> changed) override { mBindingsChanged = std::move(changed); }
    // Told when a bind fails: the session, the bind or the list refused or
    // cancelled, or a call the portal did not take.
    void setRefusalHandler(std::function<void(const QString &refusal)> refused) override { mRefused = std::move(refused); }

    // Why the bus offers no GlobalShortcuts portal (no portal, or one whose
    // desktop back-end does not implement the interface); empty when it does.
    static QString unavailableReason(const QString &busAddress = {});

private Q_SLOTS:
    void handleActivated(const QDBusObjectPath &session, const QString &shortcutId, qulonglong timestamp, const QVariantMap &options);
    void handleShortcutsChanged(const QDBusMessage &message);

private:
    static QString unavailableReasonOn(const QDBusConnection &bus);

    struct Wanted
    {
        QString trigger;
        QString description;
    };

    // Lets every key go at once, as the application quits.
    void letGo();
    void scheduleBind();
    void bind();
    void closeSession();
    void bindShortcuts();
    void listShortcuts();
    void takeBound(const QVariant &shortcuts);
    // A call answered through a request object; the answer's results go to then.
    void call(const QString &method, const QVariantList &arguments, QVariantMap options,
              std::function<void(const QVariantMap &results)> then);
    void dropRequest();
    void fail(const QString &problem);
    void changed();

    QString mConnectionName;
    std::function<void(int)> mHandler;
    std::function<void()> mBindingsChanged;
    std::function<void(const QString &)> mRefused;
    QMap<int, Wanted> mWanted;
    QMap<int, QString> mBound;
    QString mProblem;
    QString mSession;
    std::unique_ptr<PortalRequest> mRequest;
    QTimer mBindTimer;
};

} // namespace platform
