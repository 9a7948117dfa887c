#pragma once

#include "platform/foundation/Clock.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QToolButton;
class QVariantAnimation;

// The main window's content: the top bar container over the container of the
// four layout areas (the left side bar, the working area, the thumbnail area
// and the right side bar), the capture tray's collapse button and the line
// over a collapsed tray.
//
// The areas are placed by named constants, the way the layouts describe them:
// a side bar is in view at 0 and out of view at minus its width, the
// thumbnail area's bottom moves down by minus its constant, and so on. A
// constant can be removed and reads empty until it is set again; the
// placement then follows the constants still present (a thumbnail area with
// a top constant fills the container from there, one with only a height is a
// strip of that height at the bottom).
//
// The layouts' timed steps follow the areas' clock; the animations are Qt's,
// which a test steps with its own animation driver on the same clock.
class KLMainWindowAreas : public QWidget
{
public:
    enum Constraint {
        SideBarLeading,        // left side bar: 0 in view, -its width out of view
        InfoContainerTrailing, // right side bar: the same
        ContentLeading,        // working area's left inset
        ContentTrailing,       // working area's right inset
        BrowserLeading,        // thumbnail area's left inset
        BrowserTrailing,       // thumbnail area's right inset
        ThumbnailBottom,       // thumbnail area's bottom, above the container's by the constant
        ThumbnailTop,          // thumbnail area's top below the container's top
        ThumbnailHeight,       // thumbnail area's height
        ContentHeight,         // working area's height
        ContentBottomSpace,    // working area ends on the thumbnail area's top
        TopBarHeight,          // the top bar container's height
        TopBarContainerTop,    // the top bar container's distance from the window's top
        ConstraintCount
    };

    static constexpr double kSideBarWidth = 260;

    explicit KLMainWindowAreas(platform::Clock &clock, QWidget *parent = nullptr);

    // Runs step once, delay from now, while the areas live.
    void after(int milliseconds, std::function<void()> step);

    QWidget *topBarContainerView() const { return mTopBarContainer; }
    QWidget *containerView() const { return mContainer; }
    QWidget *organizerPlaceHolderView() const { return mLeftSideBar; }
    QWidget *rightSideBarView() const { return mRightSideBar; }
    QWidget *contentView() const { return mContentView; }
    QWidget *thumbnailPlaceHolderView() const { return mThumbnailArea; }
    QToolButton *captureTrayCollapseButton() const { return mCollapseButton; }
    QWidget *horizontalLine() const { return mHorizontalLine; }

    std::optional<double> constant(Constraint constraint) const { return mConstants[constraint]; }
    bool hasConstraint(Constraint constraint) const { return mConstants[constraint].has_value(); }
    // Sets the constant now (a running animation of it stops).
    void setConstant(Constraint constraint, double value);
    void removeConstraint(Constraint constraint);
    // Moves the constant to the value over the duration, then runs done; at
    // once (and done at once) for a duration of 0 or a removed constant.
    void animateConstant(Constraint constraint, double value, int milliseconds, std::function<void()> done = {});
    bool isAnimating() const;

    // Fades the view to the opacity over the duration (at once for 0). A view
    // back at full opacity is drawn without an effect again.
    static void fadeView(QWidget *view, double opacity, int milliseconds);
    // 0 transparent to 1 opaque.
    static double opacity(const QWidget *view);

    // The content of a capture layout over the whole container (none: the areas).
    void setCaptureContentView(QWidget *view);
    QWidget *captureContentView() const { return mCaptureContentView; }
    // Shows the four layout areas, or hides them.
    void setLayoutAreasHidden(bool hidden);
    // Places every area from the constants.
    void layoutAreas();

    // The areas' frames in the container (top-left origin).
    QRect leftSideBarFrame() const;
    QRect rightSideBarFrame() const;
    QRect contentFrame() const;
    QRect thumbnailFrame() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Container;
    void stopAnimation(Constraint constraint);

    platform::Clock &mClock;
    QWidget *mTopBarContainer = nullptr;
    QWidget *mContainer = nullptr;
    QWidget *mLeftSideBar = nullptr;
    QWidget *mRightSideBar = nullptr;
    QWidget *mContentView = nullptr;
    QWidget *mThumbnailArea = nullptr;
    QToolButton *mCollapseButton = nullptr;
    QWidget *mHorizontalLine = nullptr;
    QPointer<QWidget> mCaptureContentView;
    std::array<std::optional<double>, ConstraintCount> mConstants;
    std::array<QPointer<QVariantAnimation>, ConstraintCount> mAnimations;
};
