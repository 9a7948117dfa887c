#pragma once

#include "platform/ui/View.h"

// A flat stripe in the app window colour.
class KLStripeView : public platform::View
{
    Q_OBJECT
public:
    explicit KLStripeView(const QRectF &frame = {}, QWidget *parent = nullptr);

    void drawRect(const QRectF &dirtyRect) override;
};
