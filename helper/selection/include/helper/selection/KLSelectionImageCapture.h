#pragma once

#include "helper/capture/KLCaptureImageInfo.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/interaction/KLAnnotationObject.h"

#include "platform/foundation/Error.h"

#include <QImage>
#include <QPainterPath>
#include <optional>

class KLFloatingWindowGenerator;

// The pictures of the shapes a selection chose, taken once the overlays are
// gone: an area from the displays under it, its outside left transparent
// for a circle or free outline; a window by itself; chosen displays as one
// picture of their union; and, over a frozen screen, every shape cut from
// the frozen picture. Shape paths are overlay coordinates; overlayOrigin is
// the overlay's origin in screen coordinates. A grab that fails fails the
// whole capture: no picture of it is blank or left out. Main thread only.
class KLSelectionImageCapture
{
public:
    // A shape's picture; none for a shape that pictures nothing (an empty
    // area, a window shape without an outline).
    using ShapePicture = platform::Result<std::optional<KLCaptureImageInfo>>;
    using Pictures = platform::Result<QList<KLCaptureImageInfo>>;

    KLSelectionImageCapture(KLMultipleScreenCaptureUtility screens, bool withCursor, bool withoutShadow);

    // The pictures of the shapes in order, the displays' union last; a shape
    // that pictures nothing adds none.
    Pictures captureShapes(const KLAnnotationObjects &shapes);
    // Every shape cut from a frozen picture of all displays, but the windows
    // pictured by themselves when it froze (snapshots).
    Pictures cropShapes(const KLAnnotationObjects &shapes, const QImage &frozen,
                        const KLFloatingWindowGenerator *snapshots = nullptr) const;

    ShapePicture captureSelectedArea(const KLAnnotationObject &shape) const;
    ShapePicture captureWindowObject(const KLAnnotationObject &shape) const;
    ShapePicture captureScreenObjects(const KLAnnotationObjects &shapes) const;
    ShapePicture cropFromFrozenImage(const KLAnnotationObject &shape, const QImage &frozen) const;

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
