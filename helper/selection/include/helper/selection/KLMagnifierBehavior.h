#pragma once

#include "helper/selection/KLCapturePlacement.h"

#include "shared/interaction/KLEventBehavior.h"

#include <QImage>

// The magnifier of area selections: a square beside the pointer showing the
// desktop under it six times enlarged, drawn into the session's view, and
// flipped above or left of the pointer near the view's edges
// (KLCapturePlacement). It samples the picture of the desktop taken when
// the selection began, so the overlays never show in it. While paused it
// draws nothing. Points are those of the session's view.
class KLMagnifierBehavior : public KLEventBehavior
{
public:
    inline static const QString kMagnifierEnabledStateKey = QStringLiteral("MagnifierEnabledState");
    static constexpr QSizeF kSize { 120, 120 };

    KLMagnifierBehavior() : KLEventBehavior(QStringLiteral("KLMagnifierBehavior")) {}

    // The desktop's picture, taken before the overlays showed, and where it
    // lies in the view.
    void setDesktopImage(QImage image, const QRectF &place);

    void mouseMoved(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void drawInRect(const QRectF &rect) override;

    // Places the magnifier for the pointer, and redraws where it was and is.
    void updateFrame(const QPointF &pointer);
    // Redraws where it is (after a pause or a resume).
    void invalidate() const;
    const std::optional<KLCapturePlacement::MagnifierPlace> &place() const { return mPlace; }

private:
    QImage mDesktop;
    QRectF mDesktopPlace;
    QPointF mPointer;
    std::optional<KLCapturePlacement::MagnifierPlace> mPlace;
};
