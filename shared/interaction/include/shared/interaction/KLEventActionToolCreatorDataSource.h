#pragma once

#include "shared/interaction/KLAnnotationEventActionHandlerDatasource.h"

#include <QString>

#include <memory>

class KLDrawingViewLayer;

// What an event-action tool's creator asks of the document's session.
class KLEventActionToolCreatorDataSource : public virtual KLAnnotationEventActionHandlerDatasource
{
public:
    virtual std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const = 0;
    virtual double zoomFactor() const = 0;
};
