/*
 * Picks the window under a point while the screen is frozen, choosing between the live window
 * there and the windows pictured earlier. The pictured list offers a candidate, and the frozen
 * window order decides whether the live one stood in front. A smaller position in that order means
 * nearer to the front.
 */
#include "helper/selection/KLFloatingWindowShapeObjectCreator.h"

#include "helper/selection/KLFloatingWindowGenerator.h"

#include "platform/capture/WindowCatalog.h"

namespace {

bool isOnScreen(quint32 windowId)
{
    // A window that can no longer be looked up counts as off the screen, just like a hidden one.
    const platform::Result<platform::WindowInfo> window = platform::WindowCatalog::shared().window(windowId);
    return window && window->isVisible;
}

} // namespace

// The first pictured window under the point that floats or is gone wins over
// the live window there unless that one stood in front of it.
std::optional<platform::WindowInfo> KLFloatingWindowShapeObjectCreator::visibleWindowAtPoint(const QPointF &point) const
{
    const std::optional<platform::WindowInfo> live = KLWindowShapeObjectCreator::visibleWindowAtPoint(point);
    std::optional<platform::WindowInfo> candidate;
    for (const KLFloatingWindowGenerator::Entry &entry : mFloatingWindowGenerator->floatingWindowList()) {
        if (excludedWindowIds().contains(entry.info.id) || !entry.info.frame.contains(point))
            continue;
        // When no entry ends the loop early, the last pictured window under the point remains the
        // candidate.
        candidate = entry.info;
        if (windowLevel(entry.info) != 0 || entry.info.isAbove || !isOnScreen(entry.info.id))
            break;
    }
    // A live window at position 2 beats a candidate at position 5. If both are the same window the
    // positions are equal and the candidate is returned.
    if (!candidate || (live && frozenPosition(live->id) < frozenPosition(candidate->id)))
        return live;
    return candidate;
}

bool KLFloatingWindowShapeObjectCreator::isFloatingWindow(quint32 windowId) const
{
    return mFloatingWindowGenerator->isFloatingWindow(windowId);
}

qsizetype KLFloatingWindowShapeObjectCreator::frozenPosition(quint32 windowId) const
{
    const QList<platform::WindowInfo> &windows = mFloatingWindowGenerator->onScreenWindowList();
    for (qsizetype index = 0; index < windows.size(); ++index) {
        if (windows.at(index).id == windowId)
            return index;
    }
    // A window that is not in the frozen list counts as frontmost, so one opened since then beats
    // a candidate at position 1 or further back.
    return 0;
}
