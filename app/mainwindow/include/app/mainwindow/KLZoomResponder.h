#pragma once

// The zoom of the image being edited, as the top bar's zoom buttons and the
// View menu reach it. The image editor of the edit layout implements it.
class KLZoomResponder
{
public:
    virtual ~KLZoomResponder() = default;

    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void actualSize() = 0;
    virtual bool isZoomInEnabled() const = 0;
    virtual bool isZoomOutEnabled() const = 0;
};
