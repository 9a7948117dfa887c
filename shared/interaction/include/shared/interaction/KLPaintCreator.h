#pragma once

#include "shared/interaction/KLBaseCreator.h"

class KLImageDocument;
class KLImageObject;

// The paint bucket: a click fills the connected area of like colour of the
// topmost picture under the pointer, as the picture is shown; a click on
// the canvas beside every picture gives the canvas the paint colour. The
// fill is attached to its picture, as one undo step. Escape is ignored: the
// fill is made at the press.
class KLPaintCreator : public KLBaseCreator
{
public:
    std::optional<QCursor> cursor() const override;
    QRectF activeCursorRectangle() const override;
    bool needsSpaceDrag() override { return false; }
    bool shouldShowGuidelines() const override { return false; }

    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;

private:
    static std::shared_ptr<KLImageDocument> sourceDocument();
    // The topmost picture hit at the point, within the crop outline.
    static std::shared_ptr<KLImageObject> imageAtPoint(const KLImageDocument &document, const QPointF &point);
    // The centre of the pixel under the pointer, whose upper-left corner
    // the mouse-down point is (x rounded down, y rounded up): a click in the
    // top row is on the picture, not on its upper edge.
    QPointF clickedPixelCentre() const;
    void createPaintObject();
    void addPendingObject();
};
