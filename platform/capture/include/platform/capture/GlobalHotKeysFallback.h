#pragma once

#include "platform/capture/GlobalHotKeys.h"

#include <QMap>

namespace platform {

// Hot keys held by one back-end until the desktop refuses them after the
// fact (the user declines the portal's dialog, its BindShortcuts fails):
// then by the back-end that comes next in the order, made with the
// refusal, to which every key held is handed, and the bindings handler is
// told. The next back-end may itself be a fallback, for a longer order.
class GlobalHotKeysFallback : public GlobalHotKeys
{
public:
    using Next = std::function<std::unique_ptr<GlobalHotKeys>(const QString &refusal)>;

    GlobalHotKeysFallback(std::unique_ptr<GlobalHotKeys> first, Next next);
    ~GlobalHotKeysFallback() override;

    QString name() const override { return mCurrent->name(); }
    void setHandler(std::function<void(int id)> handler) override;
    Error registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description) override;
    void unregisterHotKey(int id) override;
    void unregisterAll() override;
    Bindings bindings() const override { return mCurrent->bindings(); }
    void setBindingsHandler(std::function<void()> changed) override;
    void setRefusalHandler(std::function<void(const QString &refusal)> refused) override;

private:
    struct Key
    {
        int keyCode = 0;
        quint32 modifierMask = 0;
        QString description;
    };

    void follow(GlobalHotKeys &backend);
    void fallBack(const QString &refusal);

    std::unique_ptr<GlobalHotKeys> mCurrent;
    Next mNext;
    QMap<int, Key> mKeys;
    std::function<void(int)> mHandler;
    std::function<void()> mBindingsChanged;
    std::function<void(const QString &)> mRefused;
};

} // namespace platform
