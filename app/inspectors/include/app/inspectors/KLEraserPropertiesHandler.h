#pragma once

#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLToolPanel.h"

class QLabel;
class QSlider;

// The eraser tool's panel: the eraser's size in pixels ("kStrokeWidthKey"),
// which the eraser creator reads at the start of every stroke. Nothing is
// bound to it; it stores its settings also when they are empty.
class KLEraserPropertiesHandler : public KLToolPanel<KLPropertiesPanel>
{
public:
    static constexpr int kLargestSize = 100;

    KLEraserPropertiesHandler();
    ~KLEraserPropertiesHandler() override;

    void changeEraserSize(qint64 size);

    QSlider *sizeSlider() const { return mSize.slider; }
    QLabel *sizeField() const { return mSize.readOut; }

protected:
    QWidget *makeView() override;
    void loadToolControls() override;
    void enableToolControls(bool enabled) override;

private:
    KLSliderRow mSize;
};
