#pragma once

#include "app/imageeditor/KLEditViewCALayer.h"

class KLEditSelectionLayerDatasource;

// The top layer view: the knobs of the selected annotations, in z-order,
// and those of an event-action tool's own selection.
class KLEditSelectionLayer : public KLEditViewCALayer
{
public:
    using KLEditViewCALayer::KLEditViewCALayer;

    void setDatasource(const std::shared_ptr<KLEditSelectionLayerDatasource> &datasource) { mDatasource = datasource; }
    void cleanUp() override;

protected:
    void drawLayer(const KLImageDocument &document, const QRectF &imageRect) override;

private:
    std::weak_ptr<KLEditSelectionLayerDatasource> mDatasource;
};
