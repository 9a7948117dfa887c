#pragma once

#include "shared/interaction/KLBaseCreator.h"

class KLImageDocument;
class KLImageObject;

// The eraser tool: a stroke of the panel's width rubs out the active image
// document's base picture. The document shows the stroke in progress while
// the tool is at work on it. Undo stays on: the picture records each
// finished stroke as one undo step.
class KLEraserCreator : public KLBaseCreator
{
public:
    std::optional<QCursor> cursor() const override;
    // Forgets the stroke in progress, as Escape and leaving the tool do.
    void cleanupCreation() override;
    void resignEventHandler() override;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;

private:
    static std::shared_ptr<KLImageDocument> activeImageDocument();
    static std::shared_ptr<KLImageObject> activeDocumentBaseImage();
    // The document that shows the stroke in progress; the one marked before
    // no longer does.
    void markDocument(const std::shared_ptr<KLImageDocument> &document);

    std::weak_ptr<KLImageDocument> mMarkedDocument;
};
