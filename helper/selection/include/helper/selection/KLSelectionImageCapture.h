#pragma once

#include "helper/capture/KLCaptureImageInfo.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/interaction/KLAnnotationObject.h"

#include <QImage>
#include <QPainterPath>
#include <optional>

class KLFloatingWindowGenerator;

// The pictures of the shapes a selection chose, taken once the overlays are
// gone: an area from the displays under it, its outside left transparent
// for a circle or free outline; a window by itself; chosen displays as one
// picture of their union; and, over a frozen screen, every shape cut from
// the frozen picture. Shape paths are overlay coordinates; overlayOrigin is
// the overlay's origin in screen coordinates. Main thread only.
class KLSelectionImageCapture
{
public:
    KLSelectionImageCapture(KLMultipleScreenCaptureUtility screens, bool withCursor, bool withoutShadow);

    // The pictures of the shapes in order, the displays' union last; a shape
    // that gives no picture adds none.
    QList<KLCaptureImageInfo> captureShapes(const KLAnnotationObjects &shapes);
    // Every shape cut from a frozen picture of all displays, but the windows
    // pictured by themselves when it froze (snapshots).
    QList<KLCaptureImageInfo> cropShapes(const KLAnnotationObjects &shapes, const QImage &frozen,
                                         const KLFloatingWindowGenerator *snapshots = nullptr) const;

    std::optional<KLCaptureImageInfo> captureSelectedArea(const KLAnnotationObject &shape) const;
    std::optional<KLCaptureImageInfo> captureWindowObject(const KLAnnotationObject &shape) const;
    std::optional<KLCaptureImageInfo> captureScreenObjects(const KLAnnotationObjects &shapes) const;
    std::optional<KLCaptureImageInfo> cropFromFrozenImage(const KLAnnotationObject &shape, const QImage &frozen) const;

private:
    // The picture taken of a chosen floating window when the desktop froze.
    static std::optional<KLCaptureImageInfo> floatingWindowSnapshot(const KLAnnotationObject &shape,
                                                                    const KLFloatingWindowGenerator *snapshots);
    // The shape's outline in screen coordinates (y up).
    QPainterPath screenPath(const KLAnnotationObject &shape) const;

    KLMultipleScreenCaptureUtility mScreens;
    bool mWithCursor;
    bool mWithoutShadow;
};
