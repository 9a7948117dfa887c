#pragma once

#include "helper/recording/KLPanelFrameAnimator.h"
#include "helper/selection/KLCaptureHelpPanelBehavior.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

class KLCaptureHelpPanelBehaviorDatasource;
class KLCoordinatePanelBehavior;

// The one line of advice while the user chooses what to record, drawn into
// the session's view as a small dark panel: for a display choice the tip to
// click a display, centred on the display under the pointer (with one display
// there is nothing to choose and no panel); for an area the magnifier's key,
// just below the coordinate panel that follows the pointer, left edges
// aligned. It moves after every mouse event, goes while paused, and the
// session pauses it once an area is chosen. Points are the view's.
class KLRecordHelperPanelBehavior : public KLCaptureHelpPanelBehavior
{
public:
    // The advice: the display tip, or the area tip naming what the
    // magnifier's key switches it to.
    static QString tooltipString(bool screenSelection, bool magnifierOn);
    // The panel's origin in the view; none for a display choice on one display.
    // display: the display under the pointer, in the view.
    static std::optional<QPointF> panelOrigin(bool screenSelection, int displayCount, const QRectF &display,
                                              const QSizeF &panelSize, const QRectF &coordinatePanel);

    KLRecordHelperPanelBehavior();

    void setHelpDatasource(std::weak_ptr<KLCaptureHelpPanelBehaviorDatasource> datasource);
    void setCoordinatePanelBehavior(std::weak_ptr<KLCoordinatePanelBehavior> behavior);

    void beginEventHandler() override;
    void resignEventHandler() override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void drawInRect(const QRectF &rect) override;

    // New text for the magnifier's state, placed below the coordinate panel
    // again: moved there at once, or animated.
    void updateFrameAnimated(bool animated);
    // Placed again for the session's state (after a resume, a mouse event).
    void setupHelpPanelPosition();
    // The panel's move under way, if any.
    const KLPanelFrameAnimator &frameAnimator() const { return mAnimator; }

private:
    bool isScreenSelection() const;
    void updateHelpPanelInfo();
    void placeHelpPanel(bool animated);
    // The coordinate panel's frame in the view; while it does not show (it
    // shows only during a drag), a point right of and below the pointer.
    QRectF coordinatePanelFrame() const;

    std::weak_ptr<KLCaptureHelpPanelBehaviorDatasource> mHelpDatasource;
    std::weak_ptr<KLCoordinatePanelBehavior> mCoordinatePanelBehavior;
    KLPanelFrameAnimator mAnimator;
};
