/*
 * Finds the visible windows of the main application by matching the processes of its bundle
 * identifiers with the window catalog, and returns them as areas to keep clear or as ids. Both
 * lists are snapshots taken at the call.
 */
#include "helper/shell/KLMainApplicationWindows.h"

#include "helper/shell/KLRunningApplications.h"

#include "shared/values/KLValue.h"

#include "platform/capture/WindowCatalog.h"
#include "platform/ui/ScreenSpace.h"

#include <algorithm>

namespace KLMainApplicationWindows {

namespace {

QList<platform::WindowInfo> mainApplicationWindows()
{
    const QList<qint64> programs = KLRunningApplications::processesWithBundleIdentifiers(KLValue::appBundleIdentifiers());
    const platform::Result<QList<platform::WindowInfo>> windows = platform::WindowCatalog::shared().windows();
    QList<platform::WindowInfo> shown;
    // No running main application and an unreadable catalog both give an empty list.
    if (programs.isEmpty() || !windows)
        return shown;
    for (const platform::WindowInfo &window : *windows) {
        if (programs.contains(window.pid) && window.isVisible && !window.isMinimized)
            shown.append(window);
    }
    return shown;
}

} // namespace

StatusSpotlightController::KeepClear shownWindows()
{
    StatusSpotlightController::KeepClear shown;
    for (const platform::WindowInfo &window : mainApplicationWindows()) {
        if (window.isOverrideRedirect)
            continue;
        const QRect frame = platform::ScreenSpace::rectToQt(window.frame).toAlignedRect();
        const QRect content = platform::ScreenSpace::rectToQt(window.contentFrame).toAlignedRect();
        shown.windows.append(frame);
        // The title bar is the strip above the content: frame top 100 and content top 130 give
        // rows 100 to 129. Without such a strip, max() keeps one row.
        shown.titleBars.append(QRect(frame.topLeft(), QPoint(frame.right(), std::max(frame.top(), content.top() - 1))));
    }
    return shown;
}

// Unlike shownWindows, this includes override-redirect windows.
QList<quint32> shownWindowIds()
{
    QList<quint32> ids;
    for (const platform::WindowInfo &window : mainApplicationWindows())
        ids.append(window.id);
    return ids;
}

} // namespace KLMainApplicationWindows
