#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertiesPanel.h"

#include <QPointer>

class KLPropertyOutlineView;
class QCheckBox;
class QLabel;
class QSlider;

// The paint bucket's panel: the paint colour, the fill tolerance (0 to 1,
// shown with two decimals) and the shadow switch. Only the tolerance
// ("mPaintPropertiesDict.kPaintToleranceKey") is bound, to the paint
// objects' tolerance.
class KLPaintPropertiesHandler : public KLPropertiesPanel, public KLCustomColorWellControllerDelegate
{
public:
    static constexpr int kColorButton = 0;

    KLPaintPropertiesHandler();
    ~KLPaintPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    std::optional<QVariantMap> shadowPropDictionary() const override { return std::nullopt; }
    void selectedColor(const platform::Color &color, int buttonType) override;
    void changeTolerance(double tolerance);
    void toggleShadow(bool on);

    QSlider *toleranceSlider() const { return mToleranceSlider; }
    QLabel *toleranceValue() const { return mToleranceValue; }
    QCheckBox *shadowSwitch() const { return mShadowSwitch; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    bool savesEmptyProperties() const override { return true; }

private:
    KLCustomColorWellController mColorController;
    QPointer<KLPropertyOutlineView> mOutline;
    QSlider *mToleranceSlider = nullptr;
    QLabel *mToleranceValue = nullptr;
    QCheckBox *mShadowSwitch = nullptr;
};
