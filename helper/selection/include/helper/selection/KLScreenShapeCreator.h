#pragma once

#include "shared/interaction/KLBaseCreator.h"

// The screen tool, with more than one display: the display under the
// pointer is outlined by a pending KLCaptureShapeObject ("ScreenID" its
// display id, no knobs), and a click adds it; each display can be chosen
// once. With one display it offers nothing. Points are those of the
// session's view, overlay coordinates; overlayOrigin is where the overlay's
// origin lies in screen coordinates.
class KLScreenShapeCreator : public KLBaseCreator
{
public:
    void setOverlayOrigin(const QPointF &origin) { mOverlayOrigin = origin; }

    void mouseMoved(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    std::optional<QCursor> cursor() const override { return QCursor(Qt::PointingHandCursor); }
    // The properties of every screen shape: a 2-point stroke, the inside cleared.
    QVariantMap propertiesDict() const;

    // Outlines the display under the point (overlay coordinates).
    void detectAndHighlightScreenAtPoint(const QPointF &point);

private:
    QPointF mOverlayOrigin;
};
