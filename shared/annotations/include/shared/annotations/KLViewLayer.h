#pragma once

#include "shared/annotations/KLDrawingViewLayer.h"

#include <memory>

// A surface that stands for a view on screen. The view is reached through
// the small View interface, which the interface layer implements for its
// views, so that the model needs no widgets.
class KLViewLayer : public KLDrawingViewLayer
{
public:
    // What the surface needs of its view; rectangles in canvas coordinates.
    class View
    {
    public:
        virtual ~View() = default;
        virtual void setNeedsDisplayInRect(const QRectF &rect) = 0;
        virtual bool needsDisplay() const = 0;
        virtual void setNeedsDisplay(bool needsDisplay) = 0;
        virtual QRectF bounds() const = 0;
        virtual void lockFocus() {}
        virtual void unlockFocus() {}
    };

    KLViewLayer() = default;
    explicit KLViewLayer(std::shared_ptr<View> view) : mView(std::move(view)) {}

    std::shared_ptr<View> view() const { return mView; }
    void setView(std::shared_ptr<View> view) { mView = std::move(view); }

    // Without a view: nothing, not dirty, the zero rect.
    void invalidateRect(const QRectF &rect) override;
    bool isDirty() const override { return mView && mView->needsDisplay(); }
    // The view keeps its own region: the zero rect.
    QRectF dirtyRect() const override { return platform::geom::zeroRect(); }
    void validate() override;
    void lockFocus() override;
    void unlockFocus() override;
    QRectF bounds() const override;

private:
    std::shared_ptr<View> mView;
};
