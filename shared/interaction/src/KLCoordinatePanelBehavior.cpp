#include "shared/interaction/KLCoordinatePanelBehavior.h"

#include "shared/interaction/KLCoordinatePanelDatasource.h"
#include "shared/interaction/KLCoordinatePanelInterface.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLDrawableObject.h"

#include "platform/graphics/Geometry.h"

#include <cmath>

namespace geom = platform::geom;

namespace {
KLCoordinatePanelBehavior::PanelMaker &panelMaker()
{
    static KLCoordinatePanelBehavior::PanelMaker maker;
    return maker;
}

// How far from the pointer the panel sits.
constexpr QPointF kPanelOffset(15, 30);
} // namespace

KLCoordinatePanelBehavior::KLCoordinatePanelBehavior()
    : KLEventBehavior(QStringLiteral("KLCoordinatePanelBehavior"))
{
}

void KLCoordinatePanelBehavior::setPanelMaker(PanelMaker maker)
{
    panelMaker() = std::move(maker);
}

void KLCoordinatePanelBehavior::closePanel() const
{
    if (mCoordinatePanel)
        mCoordinatePanel->closeCoordinatePanel();
}

void KLCoordinatePanelBehavior::beginEventHandler()
{
    if (!mCoordinatePanel && panelMaker())
        mCoordinatePanel = panelMaker()();
}

void KLCoordinatePanelBehavior::resignEventHandler()
{
    KLEventBehavior::resignEventHandler();
    closePanel();
}

void KLCoordinatePanelBehavior::mouseDown(const platform::Event &)
{
    mMouseDownInView = true;
    closePanel();
}

void KLCoordinatePanelBehavior::mouseUp(const platform::Event &)
{
    mMouseDownInView = false;
    closePanel();
}

void KLCoordinatePanelBehavior::mouseExited(const platform::Event &)
{
    closePanel();
}

void KLCoordinatePanelBehavior::mouseDragged(const platform::Event &event)
{
    const auto source = datasourceAs<KLCoordinatePanelDatasource>();
    KLToolsSessionView *view = source ? source->sourceView() : nullptr;
    if (isPaused() || !mMouseDownInView || !mCoordinatePanel || !view)
        return;
    // The event's window location stands for the document point: back to
    // where the pointer really is.
    const QPointF document = view->convertPointFromWindow(event.locationInWindow());
    const QPointF window = view->convertPointToWindow(view->translatePointFromDocument(document));
    const QPointF pointer = view->convertPointToScreen(window);
    const QRectF display = mCoordinatePanel->displayRectForScreenPoint(pointer);
    const QPointF origin = fitPanel(mCoordinatePanel->frame().size(), pointer, display);
    KLAnnotationObject measured = source->getPendingObject();
    if (!measured) {
        const KLAnnotationObjects selected = source->getSelectedObjects_coordinatePanelDatasource();
        measured = selected.isEmpty() ? nullptr : selected.first();
    }
    const QSizeF size = measured ? measured->size() * source->coordinatePanelPixelsPerPoint(measured) : QSizeF(0, 0);
    mCoordinatePanel->displayCoordinatePanelAtPoint(origin, QSizeF(std::abs(size.width()), std::abs(size.height())));
}

QPointF KLCoordinatePanelBehavior::fitPanel(const QSizeF &panel, const QPointF &location, const QRectF &display)
{
    const QRectF rightStrip(geom::maxX(display) - panel.width(), geom::minY(display), panel.width(), display.height());
    const QRectF bottomBand(geom::minX(display), geom::minY(display), display.width(), panel.height());
    if (!geom::containsPoint(rightStrip, location) && !geom::containsPoint(bottomBand, location))
        return { location.x() + kPanelOffset.x(), location.y() - kPanelOffset.y() };
    return { location.x() - panel.width() - kPanelOffset.x(), location.y() + kPanelOffset.y() };
}
