#pragma once

#include "shared/annotations/KLDrawingViewLayer.h"

#include <QPointer>

namespace platform {
class View;
}

// The drawing surface through which annotations and the edit session reach
// one of the editor's layer views (or the editor view itself). It holds the
// view weakly: once the view is gone it answers nothing and zero values.
class KLEditViewLayer : public KLDrawingViewLayer
{
public:
    explicit KLEditViewLayer(platform::View *view);

    platform::View *viewLayer() const { return mDrawViewLayer.data(); }

    // The rectangle in image coordinates.
    void invalidateRect(const QRectF &rect) override;
    QRectF bounds() const override;
    bool isDirty() const override;

private:
    QPointer<platform::View> mDrawViewLayer;
};
