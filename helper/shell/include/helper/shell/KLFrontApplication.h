#pragma once

#include <QString>
#include <functional>

namespace platform {
class ActiveWindow;
}

// The application the user worked in before a capture: each time a window of
// another program than Pixmosa or this helper stops being the active one,
// it is kept under "KLNSApplicationBundleIdentifier" (on X11 the application
// in front is its active window: its window id, in decimal). When a capture
// ends, that window gets the keyboard back.
class KLFrontApplication
{
public:
    // The bundle identifier of a process, empty when it has none.
    using BundleIdentifierOfProcess = std::function<QString(qint64 pid)>;

    inline static const QString kFrontApplicationKey = QStringLiteral("KLNSApplicationBundleIdentifier");

    KLFrontApplication(platform::ActiveWindow &windows, BundleIdentifierOfProcess bundleIdentifierOf);
    ~KLFrontApplication();
    KLFrontApplication(const KLFrontApplication &) = delete;
    KLFrontApplication &operator=(const KLFrontApplication &) = delete;

    // A window stopped being the active one.
    void didDeactivateApp(quint32 window, qint64 pid);
    // Keeps the active window now, also one of this suite's programs when asked.
    void rememberActiveApplication(bool evenTheSuitesOwn);
    // Whether the active window is the main application's.
    bool isMainApplicationActive();
    // Gives the kept window the keyboard again; nothing without one.
    void activateFrontMostApp();

private:
    bool isTheSuitesOwn(qint64 pid) const;

    platform::ActiveWindow &mWindows;
    BundleIdentifierOfProcess mBundleIdentifierOf;
};
