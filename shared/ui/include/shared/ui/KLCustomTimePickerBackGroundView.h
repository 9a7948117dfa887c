#pragma once

#include "platform/ui/View.h"

// The rounded dark plate behind the time picker's fields.
class KLCustomTimePickerBackGroundView : public platform::View
{
    Q_OBJECT
public:
    using View::View;

    void drawRect(const QRectF &dirtyRect) override;
};
