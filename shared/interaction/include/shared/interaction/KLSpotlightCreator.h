#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"

class KLImageDocument;

// The spotlight tool: draws holes as the shape tool draws shapes, and gives
// the document its one background object with the first hole. The hole
// being drawn out reaches the active image document, which shows the
// spotlight with it at once.
class KLSpotlightCreator : public KLShapeObjectCreator
{
public:
    // The background object of the panel's settings, added to the session
    // within the gesture, so undoing the first hole keeps it.
    void createSpotlightBackgroundObject();

    void cleanupCreation() override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;

protected:
    std::shared_ptr<KLShapeObject> shapeOfType(qint32 type) const override;

private:
    static std::shared_ptr<KLImageDocument> activeImageDocument();
    // Hands the pending hole, or none, to the active image document.
    void showPendingHole() const;
};
