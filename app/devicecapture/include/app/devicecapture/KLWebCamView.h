#pragma once

#include "shared/ui/KLLivePictureView.h"

#include <QPointF>

// Told where the pointer is over the live picture, in the view's coordinates.
class KLWebCamViewDelegate
{
public:
    virtual ~KLWebCamViewDelegate() = default;
    virtual void mouseEnteredCaptureView(const QPointF &point) { static_cast<void>(point); }
    virtual void mouseExitedCaptureView(const QPointF &point) { static_cast<void>(point); }
    virtual void mouseMouseInsideCaptureView(const QPointF &point) { static_cast<void>(point); }
};

// The live picture of a device session, with the pointer's comings and
// goings told to the delegate.
class KLWebCamView : public KLLivePictureView
{
public:
    explicit KLWebCamView(QWidget *parent = nullptr);

    void setDelegate(KLWebCamViewDelegate *delegate) { mDelegate = delegate; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    KLWebCamViewDelegate *mDelegate = nullptr;
};
