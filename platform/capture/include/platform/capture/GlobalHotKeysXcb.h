#pragma once

#include "platform/capture/GlobalHotKeys.h"

#include <QByteArray>

namespace platform {

class X11KeyGrabber;

// Global hot keys on X11: each combination grabbed on the root window, with
// every variant of Caps Lock, Num Lock and Scroll Lock; the server refusing a
// grab because another client holds it (BadAccess) is the answer that the
// combination is taken. The grabs live on a connection of their own, so
// X11KeyGrabProbe counts them as another client's.
class GlobalHotKeysXcb : public GlobalHotKeys
{
public:
    explicit GlobalHotKeysXcb(const QByteArray &displayName = {});
    ~GlobalHotKeysXcb() override;

    QString name() const override;
    void setHandler(std::function<void(int id)> handler) override;
    Error registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description) override;
    void unregisterHotKey(int id) override;
    void unregisterAll() override;

    static QString unavailableReason();

private:
    std::unique_ptr<X11KeyGrabber> mGrabber;
    Error mOpenError;
};

} // namespace platform
