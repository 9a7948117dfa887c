#pragma once

#include <QPointer>
#include <QRect>

#include <functional>
#include <map>
#include <vector>

class QPropertyAnimation;
class QWidget;

// Frame changes of small floating windows: at once, or, for a shown window
// asked to animate, over 0.2 s for each 150 points its farthest edge travels.
// A change asked while another runs takes over from where the window is, and
// what was to follow the first change follows the new one's end. Frames are
// Qt geometries (y down). Main thread only.
class KLPanelFrameAnimator
{
public:
    static constexpr double kStepSeconds = 0.2;
    static constexpr double kStepPoints = 150;

    KLPanelFrameAnimator() = default;
    ~KLPanelFrameAnimator();
    KLPanelFrameAnimator(const KLPanelFrameAnimator &) = delete;
    KLPanelFrameAnimator &operator=(const KLPanelFrameAnimator &) = delete;

    // How long a change from one frame to the other takes.
    static int durationMilliseconds(const QRect &from, const QRect &to);

    // `done` runs once the window has the frame: at once when nothing is animated.
    void setFrame(QWidget &window, const QRect &frame, bool animate, std::function<void()> done = {});
    // The frame the window has, or the one it is heading for.
    QRect frameHeadingFor(const QWidget &window) const;
    // The change under way, if any.
    QPropertyAnimation *animation(const QWidget &window) const;

private:
    struct Change
    {
        QPointer<QPropertyAnimation> animation;
        std::vector<std::function<void()>> done;
    };

    // Ends the change under way without its animation; what was to follow it.
    std::vector<std::function<void()>> takeOver(const QWidget &window);
    void finish(const QWidget *window);

    std::map<const QWidget *, Change> mChanges;
};
