#pragma once

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

// Where the mask view learns the canvas outline.
class KLVideoMaskViewDataSource
{
public:
    virtual ~KLVideoMaskViewDataSource() = default;
    // The canvas outline in the mask view's coordinates; empty when nothing
    // is to be dimmed (while the canvas is cropped).
    virtual platform::BezierPath clipBoundPath() const = 0;
};

// Darkens everything outside the movie's canvas to half; the canvas itself
// stays clear. Takes no mouse input.
class KLVideoMaskView : public platform::View
{
public:
    explicit KLVideoMaskView(QWidget *parent = nullptr);

    KLVideoMaskViewDataSource *dataSource() const { return mDataSource; }
    // Not owned; whoever sets it clears it before it goes.
    void setDataSource(KLVideoMaskViewDataSource *dataSource) { mDataSource = dataSource; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    KLVideoMaskViewDataSource *mDataSource = nullptr;
};
