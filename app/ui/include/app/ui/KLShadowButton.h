#pragma once

#include "platform/ui/Button.h"

// A toggle covered by a solid blue while its shadow state is on; setting the
// shadow state sets the button's state too.
class KLShadowButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLShadowButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    bool shadowState() const { return mShadowState; }
    void setShadowState(bool on);

    void drawRect(const QRectF &dirtyRect) override;

private:
    bool mShadowState = false;
};
