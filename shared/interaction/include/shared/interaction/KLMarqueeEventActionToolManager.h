#pragma once

#include "shared/interaction/KLEventActionToolManager.h"

class KLImageObject;

// The marquee's session. It holds the one outline of the selected area, or,
// while the area is dragged, the lifted copy of its pixels: dragging an
// outline lifts the picture under it out as an image annotation, and the
// drop hands that image to the tool, which adds it to the document. The
// base picture stays as it was; the whole drag is one undo step.
class KLMarqueeEventActionToolManager : public KLEventActionToolManager
{
public:
    // Whether the session holds no lifted copy (an outline or nothing).
    bool isAreaSelectionMode() const;
    // The picture under the first outline as a new image annotation with the
    // outline's tool id; null when there is none or it misses the picture.
    std::shared_ptr<KLImageObject> imageObjectFromSelectedPath() const;
    void removeAllAnnotations();

    void willStartAnnotationActionDragOnEvent(const platform::Event &event) override;
    void didEndAnnotationActionDragOnEvent(const platform::Event &event) override;
};
