#pragma once

#include "shared/interaction/KLBaseCreator.h"

#include <optional>

class KLDOMSelectionSessionManager;
class KLWebCaptureShapeObject;
class KLWebTransparentView;

// The element tool of web capture: the page element under the pointer is
// outlined (not over an element already picked), a click picks it as a
// shape with its close button and the element's information, and a click on
// a close button takes that element away again (one undo step each).
//
// The page is asked about its elements, and answers later: the outline
// follows the latest answer and asks again for where the pointer is by
// then; a click waits for the answer for its own point before it picks
// anything, and nothing is picked once the session has ended.
class KLDOMObjectCreator : public KLBaseCreator
{
public:
    enum CloseButtonAnswer : int { kNoElement = 0,
                                   kOnElement = 2,
                                   kElementRemoved = 3 };

    void mouseMoved(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;

    // A new element shape on the frame (page coordinates) with the
    // information; none for the zero rectangle, or for the frame of a
    // picked element when duplicates are excluded.
    std::shared_ptr<KLWebCaptureShapeObject> getShapeObjectForDOMObject(const QRectF &frame,
                                                                        const std::optional<QVariantMap> &info,
                                                                        bool excludeDuplicates) const;
    // At a point of the page: removes the topmost picked element whose close
    // button is there (3), else tells whether one lies there (2) or none (0).
    int handleCloseButtonActionOnExistingShapeobjectAtPoint(const QPointF &point);

private:
    std::shared_ptr<KLDOMSelectionSessionManager> session() const;
    KLWebTransparentView *overlay() const;
    void askForElementUnderPointer();
    void showOutline(const QRectF &frame);
    void pick(const QRectF &frame, const std::optional<QVariantMap> &info);

    std::optional<QPointF> mPointerPoint;
    bool mIsAskingForPointer = false;
};
