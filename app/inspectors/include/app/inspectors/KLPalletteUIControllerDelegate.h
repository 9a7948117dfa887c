#pragma once

#include <QtGlobal>

#include <memory>

class KLAnnotationSelectionContainerInterface;
class KLPropertiesHandler;
class KLTimelineViewController;

// What the palette asks of the editor that shows it (the edit-mode
// container, which hands over to the image edit session): the selection and
// the panel of a tool; and what it tells it.
class KLPalletteUIControllerDelegate
{
public:
    virtual ~KLPalletteUIControllerDelegate() = default;

    // The selection whose annotations the palette's panels show.
    virtual std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const = 0;
    // The panel of a tool action id; null when the tool has none.
    virtual std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 toolId) const = 0;
    // The video editor's timeline once it has loaded; null elsewhere.
    virtual KLTimelineViewController *timelineViewController() const { return nullptr; }

    // 0 the tools palette, 1 the effects palette.
    virtual void didChangePalletteSelection(int) {}
    virtual void didChangePalletteToolSelection(qint64) {}
    virtual void didChangePalletteEffectSelection(qint64) {}
};
