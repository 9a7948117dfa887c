#include "helper/shell/KLMainApplicationWindows.h"

#include "helper/shell/KLRunningApplications.h"

#include "shared/values/KLValue.h"

#include "platform/capture/WindowCatalog.h"
#include "platform/ui/ScreenSpace.h"

#include <algorithm>

namespace KLMainApplicationWindows {

StatusSpotlightController::KeepClear shownWindows()
{
    StatusSpotlightController::KeepClear shown;
    const QList<qint64> programs = KLRunningApplications::processesWithBundleIdentifiers(KLValue::appBundleIdentifiers());
    const platform::Result<QList<platform::WindowInfo>> windows = platform::WindowCatalog::shared().windows();
    if (programs.isEmpty() || !windows)
        return shown;
    for (const platform::WindowInfo &window : *windows) {
        if (!programs.contains(window.pid) || !window.isVisible || window.isMinimized || window.isOverrideRedirect)
            continue;
        const QRect frame = platform::ScreenSpace::rectToQt(window.frame).toAlignedRect();
        const QRect content = platform::ScreenSpace::rectToQt(window.contentFrame).toAlignedRect();
        shown.windows.append(frame);
        shown.titleBars.append(QRect(frame.topLeft(), QPoint(frame.right(), std::max(frame.top(), content.top() - 1))));
    }
    return shown;
}

} // namespace KLMainApplicationWindows
