#pragma once

#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLToolPanel.h"

class QCheckBox;
class QLabel;
class QSlider;

// The paint bucket's panel: the paint colour, the fill tolerance (0 to 1,
// shown with two decimals) and the shadow switch. Only the tolerance
// ("mPaintPropertiesDict.kPaintToleranceKey") is bound, to the paint
// objects' tolerance.
class KLPaintPropertiesHandler : public KLToolPanel<KLPropertiesPanel>
{
public:
    static constexpr int kColorButton = 0;

    KLPaintPropertiesHandler();
    ~KLPaintPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void changeTolerance(double tolerance);
    void toggleShadow(bool on);

    QSlider *toleranceSlider() const { return mTolerance.slider; }
    QLabel *toleranceValue() const { return mTolerance.readOut; }
    QCheckBox *shadowSwitch() const { return mShadowSwitch; }

protected:
    QWidget *makeView() override;
    void loadToolControls() override;
    void enableToolControls(bool enabled) override;

private:
    KLSliderRow mTolerance;
    QCheckBox *mShadowSwitch = nullptr;
};
