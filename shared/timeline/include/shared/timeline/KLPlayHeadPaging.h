#pragma once

#include <QRectF>

#include <optional>

// Whether the timeline pages along with the play head: on every player time
// update, once the needle has been placed, it answers the new horizontal
// scroll position that keeps the needle visible, or none. While a drag and
// drop runs nothing scrolls. A user's interactive scroll switches paging off
// (without scrolling); the first update that finds the needle visible again
// after the scroll ended switches it back on, and paging resumes from the
// update after that.
class KLPlayHeadPaging
{
public:
    struct Update
    {
        // The needle's frame in the track view.
        QRectF needle;
        // The visible part of the scrolled content, and of the track view.
        QRectF documentVisible;
        QRectF trackVisible;
        double trackViewWidth = 0;
        bool interactiveScroll = false;
        bool dragAndDropSession = false;
    };

    // The edge margin added to the visible part's height before the test.
    static constexpr double kEdgeMargin = 6;

    std::optional<double> scrollPositionForUpdate(const Update &update);
    bool disableAutoScroll() const { return mDisableAutoScroll; }

private:
    static std::optional<double> pagedPosition(const Update &update);

    bool mDisableAutoScroll = false;
};
