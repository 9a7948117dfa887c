/*
 * Decides whether the tracks must scroll to keep the needle in view. A scroll by the user suspends
 * this until an update finds the needle visible again with no such scroll going on; paging resumes
 * with the update after that.
 */
#include "shared/timeline/KLPlayHeadPaging.h"

#include <algorithm>

std::optional<double> KLPlayHeadPaging::scrollPositionForUpdate(const Update &update)
{
    if (update.dragAndDropSession)
        return std::nullopt;
    if (mDisableAutoScroll) {
        if (update.needle.intersects(update.documentVisible) && !update.interactiveScroll)
            mDisableAutoScroll = false;
        return std::nullopt;
    }
    if (update.interactiveScroll) {
        mDisableAutoScroll = true;
        return std::nullopt;
    }
    return pagedPosition(update);
}

std::optional<double> KLPlayHeadPaging::pagedPosition(const Update &update)
{
    const QRectF &needle = update.needle;
    QRectF visible = update.documentVisible;
    visible.setHeight(visible.height() + kEdgeMargin);
    if (visible.contains(needle))
        return std::nullopt;
    const double needleRight = needle.x() + needle.width();
    if (needleRight > visible.x() + visible.width()) {
        // With the visible track part from 100 to 500 and the needle's right edge at 520, the
        // overshoot is 20 and the position 120.
        const double overshoot = needleRight - (update.trackVisible.x() + update.trackVisible.width());
        return std::min(update.trackViewWidth - update.documentVisible.width(), update.trackVisible.x() + overshoot);
    }
    if (visible.x() > needle.x())
        return std::max(needle.x(), 0.0);
    return std::nullopt;
}
