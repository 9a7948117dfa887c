#pragma once

#include <QPointer>
#include <QRect>
#include <QRectF>

#include <functional>
#include <map>
#include <vector>

class QVariantAnimation;
class QWidget;

// Frame changes of small floating panels: at once, or, for a shown panel
// asked to animate, over 0.2 s for each 150 points its farthest edge travels.
// A change asked while another runs takes over from where the panel is, and
// what was to follow the first change follows the new one's end. A panel is
// a window (its Qt geometry, y down) or one drawn into a view, which is told
// each frame on the way. Main thread only.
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
    static int durationMilliseconds(const QRectF &from, const QRectF &to);

    // `done` runs once the window has the frame: at once when nothing is animated.
    void setFrame(QWidget &window, const QRect &frame, bool animate, std::function<void()> done = {});
    // The same for a drawn panel, known by its address: `apply` gives it each
    // frame from `from` to `to`.
    void setFrame(const void *panel, const QRectF &from, const QRectF &to, bool animate, std::function<void(const QRectF &)> apply);
    // The frame the window has, or the one it is heading for.
    QRect frameHeadingFor(const QWidget &window) const;
    // The change under way, if any.
    QVariantAnimation *animation(const void *panel) const;

private:
    struct Change
    {
        QPointer<QVariantAnimation> animation;
        std::vector<std::function<void()>> done;
    };

    // Ends the change under way without its animation; what was to follow it.
    std::vector<std::function<void()>> takeOver(const void *panel);
    // Runs `animation` for the panel, or, with none, gives what follows at once.
    void start(const void *panel, QVariantAnimation *animation, std::vector<std::function<void()>> following);
    void finish(const void *panel);

    std::map<const void *, Change> mChanges;
};
