#pragma once

#include "shared/interaction/KLAnnotationEventActionHandlerDatasource.h"
#include "shared/interaction/KLAnnotationObject.h"

#include <QString>

#include <memory>

class KLAnnotationSelectionContainerInterface;
class KLPropertiesHandler;

// What the select-mode handlers (selection, rubber band, drag, resize,
// rotate, control points) ask of the session or creator that serves them.
// The methods with a body are the optional ones, answered as a datasource
// without them would.
class KLAnnotationSelectModeDatasource : public virtual KLAnnotationEventActionHandlerDatasource
{
public:
    // annotationsContainer() is the z-ordered list the handlers hit-test.
    virtual std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationsSelectionContainer() const = 0;
    virtual std::shared_ptr<KLPropertiesHandler> propertiesHandlerWithToolId(const QString &toolId) const = 0;
    virtual bool supportsRubberbandSelection() const = 0;
    virtual bool shouldEnableRubberbandSelection() const = 0;
    virtual void drawSelectedState() = 0;
    // May veto a hit.
    virtual bool shouldSelectAnnotation(const KLAnnotationObject &annotation) const = 0;
    // May veto the hit of one part of an annotation (a KLPartCode).
    virtual bool shouldSelectAnnotationPart(const KLAnnotationObject &annotation, qint32) const
    {
        return shouldSelectAnnotation(annotation);
    }

    // A datasource that owns the cursor over empty space.
    virtual bool shouldForwardCursorChangeToNextHandler() const { return false; }
    virtual void resetCursor() {}
    // Whether a click on empty space clears the selection.
    virtual bool supportsDeselection() const { return true; }
};
