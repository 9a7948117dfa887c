#pragma once

#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLToolPanel.h"

class QLabel;
class QSlider;

// The brush tool's panel: the brush size, its colour and the stroke's
// shadow. Its key paths ("mBrushPropertiesDict.kStrokeWidthKey", …) pair
// with the brush strokes' strokeWidth, fillColor and shadowCheck. It stores
// its settings also when they are empty. Any well's colour is the brush's.
class KLBrushPropertiesHandler : public KLToolPanel<KLShadowPropertiesHandler>
{
public:
    static constexpr int kColorButton = 0;
    static constexpr int kLargestSize = 40;

    KLBrushPropertiesHandler();
    ~KLBrushPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void setShadowProperties() override;
    void changeBrushSize(qint64 size);

    QSlider *sizeSlider() const { return mSize.slider; }
    QLabel *sizeField() const { return mSize.readOut; }

protected:
    QWidget *makeView() override;
    void loadToolControls() override;
    void enableToolControls(bool enabled) override;

private:
    KLSliderRow mSize;
};
