#pragma once

#include "app/webcapture/KLBrowserDesktop.h"

#include <chrono>
#include <functional>
#include <memory>

namespace platform {
class KeyStrokeSender;
} // namespace platform

// The desktop of this session: processes from platform::RunningPrograms,
// windows from the window catalog, the default browser from the desktop's
// mimeapps.list files (the handler of http addresses), and the address
// copied by keys typed through platform::KeyStrokeSender, with the whole
// clipboard saved before and put back after, also when the copy fails.
//
// The copy brings the browser's window to the front, waits until it is the
// active window and the user holds no modifier key (at most a second), and
// checks again that it is active before each key combination; it then
// waits for the browser to own the clipboard with text (at most two
// seconds). The waits turn the main event loop.
class KLSystemBrowserDesktop : public KLBrowserDesktop
{
public:
    KLSystemBrowserDesktop();
    ~KLSystemBrowserDesktop() override;

    QStringList runningExecutableNames() override;
    QList<Window> windows() override;
    QString defaultBrowserEntry() override;
    bool canCopyAddresses() override;
    std::optional<QString> copyAddress(quint32 window) override;

    // The desktop entry that a mimeapps.list's "[Default Applications]" names
    // for "x-scheme-handler/http" (its first one); empty for none.
    static QString httpHandlerInMimeApps(const QString &text);

private:
    bool waitUntil(std::chrono::milliseconds limit, const std::function<bool()> &condition);
    std::optional<QString> typeCopyKeys(quint32 window);

    std::unique_ptr<platform::KeyStrokeSender> mKeys;
};
