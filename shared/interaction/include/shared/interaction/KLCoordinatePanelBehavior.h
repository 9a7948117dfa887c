#pragma once

#include "shared/interaction/KLEventBehavior.h"

#include <functional>
#include <memory>

class KLCoordinatePanelDatasource;
class KLCoordinatePanelInterface;

// Shows, while the mouse is dragged in the view, the width and height of the
// shape being drawn (or of the first one selected) in a small panel beside
// the pointer: right of and below it, or left of and above it near the
// display's right and bottom edges. Closed at every mouse-down, mouse-up
// and exit, and when the behaviour leaves its session. Its datasource is a
// KLCoordinatePanelDatasource.
class KLCoordinatePanelBehavior : public KLEventBehavior
{
public:
    using PanelMaker = std::function<std::shared_ptr<KLCoordinatePanelInterface>()>;

    KLCoordinatePanelBehavior();

    // Makes the panels of new behaviours; installed by the program's process
    // class. Without one, a behaviour has no panel and shows nothing.
    static void setPanelMaker(PanelMaker maker);

    const std::shared_ptr<KLCoordinatePanelInterface> &coordinatePanel() const { return mCoordinatePanel; }
    void setCoordinatePanel(std::shared_ptr<KLCoordinatePanelInterface> panel) { mCoordinatePanel = std::move(panel); }
    // The panel shows only while the pointer drags; otherwise its frame is
    // where it was last.
    bool isDragging() const { return mMouseDownInView; }

    // Makes the panel when there is none yet.
    void beginEventHandler() override;
    void resignEventHandler() override;
    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;

    // The panel's origin for a pointer in a display: right of and below the
    // pointer, or, in the display's right strip or bottom band as wide and
    // high as the panel, left of and above it.
    static QPointF fitPanel(const QSizeF &panel, const QPointF &location, const QRectF &display);

private:
    void closePanel() const;

    bool mMouseDownInView = false;
    std::shared_ptr<KLCoordinatePanelInterface> mCoordinatePanel;
};
