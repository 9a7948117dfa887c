#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"

#include <QPointer>

class QLabel;
class QSlider;

// The brush tool's panel: the brush size, its colour and the stroke's
// shadow. Its key paths ("mBrushPropertiesDict.kStrokeWidthKey", …) pair
// with the brush strokes' strokeWidth, fillColor and shadowCheck. It stores
// its settings also when they are empty.
class KLBrushPropertiesHandler : public KLShadowPropertiesHandler, public KLCustomColorWellControllerDelegate
{
public:
    static constexpr int kColorButton = 0;
    static constexpr int kLargestSize = 40;

    KLBrushPropertiesHandler();
    ~KLBrushPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void setShadowProperties() override;
    // Any well's colour is the brush's.
    void selectedColor(const platform::Color &color, int buttonType) override;
    void changeBrushSize(qint64 size);

    KLPropertyOutlineView *outlineView() const { return mOutline; }
    QSlider *sizeSlider() const { return mSizeSlider; }
    QLabel *sizeField() const { return mSizeField; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    bool savesEmptyProperties() const override { return true; }

private:
    KLCustomColorWellController mColorController;
    QPointer<KLPropertyOutlineView> mOutline;
    QSlider *mSizeSlider = nullptr;
    QLabel *mSizeField = nullptr;
};
