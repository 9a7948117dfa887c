#pragma once

#include "platform/ui/Button.h"

// The close button of the quick-preview popover: its normal, hover and
// pressed pictures ("Quick_Preview_Cancel_…"); the pressed one stays until the
// pointer leaves.
class KLPopOverClose : public platform::Button
{
    Q_OBJECT
public:
    explicit KLPopOverClose(const QRectF &frame = {}, QWidget *parent = nullptr);

    void updateTrackingAreas() override;
    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;
    void mouseDown(const platform::Event &event) override;

private:
    void updateTrackingArea();

    int mTrackingArea = 0;
};
