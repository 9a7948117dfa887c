#pragma once

#include <memory>

class KLAnnotationSelectionContainerInterface;

// What the selection layer asks of the edit session: the selection whose
// knobs it draws.
class KLEditSelectionLayerDatasource
{
public:
    virtual ~KLEditSelectionLayerDatasource() = default;
    virtual std::shared_ptr<KLAnnotationSelectionContainerInterface> getSelectionContainer() const = 0;
};
