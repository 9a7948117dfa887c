#pragma once

#include "platform/capture/GlobalHotKeys.h"

#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace platform {

// Global hot keys through KDE's shortcut service ("org.kde.kglobalaccel" on
// the session bus, which KWin runs in a Plasma session), where the desktop
// portal has no GlobalShortcuts. Each key is an action of the program's
// component (doRegister) given its combination (setShortcut, without the
// service loading the key stored for it earlier: the program's own table is
// what counts); the service answers the keys it set, none when another
// action holds the combination (kCaptureKeyHeldElsewhere, the action then
// shows without a key in the desktop's shortcut settings, where the user may
// give it one). A key let go is made inactive, so the service no longer
// holds it. The component's globalShortcutPressed calls the handler; a key the
// user changes in the desktop's settings comes as yourShortcutsChanged.
// The calls are answered by the service at once and are waited for without
// an event loop.
class GlobalHotKeysKGlobalAccel : public QObject, public GlobalHotKeys
{
    Q_OBJECT

public:
    inline static const QString kServiceName = QStringLiteral("org.kde.kglobalaccel");

    // On the bus of that address (the session bus when it is empty), as the
    // component of that name (the application's name when it is empty).
    explicit GlobalHotKeysKGlobalAccel(const QString &busAddress = {}, const QString &component = {});
    ~GlobalHotKeysKGlobalAccel() override;

    QString name() const override;
    void setHandler(std::function<void(int id)> handler) override { mHandler = std::move(handler); }
    Error registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description) override;
    void unregisterHotKey(int id) override;
    void unregisterAll() override;
    Bindings bindings() const override;
    void setBindingsHandler(std::function<void()> changed) override { mBindingsChanged = std::move(changed); }

    // Why the bus has no running shortcut service; empty when it has.
    static QString unavailableReason(const QString &busAddress = {});

private Q_SLOTS:
    void handlePressed(const QString &component, const QString &action, qlonglong timestamp);
    void handleShortcutChanged(const QDBusMessage &message);

private:
    QStringList actionId(int id) const;
    Result<QDBusMessage> call(const QString &method, const QVariantList &arguments) const;
    void listenToComponent();
    Error failure(const QString &what, const Error &error) const;

    QString mConnectionName;
    QString mComponent;
    QString mComponentPath;
    std::function<void(int)> mHandler;
    std::function<void()> mBindingsChanged;
    QMap<int, QString> mDescriptions;
    QMap<int, QString> mBound;
};

} // namespace platform
