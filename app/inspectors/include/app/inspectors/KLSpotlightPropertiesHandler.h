#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertiesPanel.h"

#include <QPointer>

class KLPropertyOutlineView;
class KLTypeMatrix;
class QCheckBox;
class QSlider;

// The spotlight tool's panel: the shape of the next hole (0 rectangle,
// 2 oval, 3 polygon, 5 freehand; 1 is taken as 0) and the settings of the
// document's one veil: its blur radius, its tint and whether it is tinted.
// The veil's settings also go straight to the active document's veil. Its
// key paths ("mSpotlightProperties.SpotlightBlurIntensity", …) pair with a
// hole's veil's blur, colour and state and its own shapeType.
class KLSpotlightPropertiesHandler : public KLPropertiesPanel, public KLCustomColorWellControllerDelegate
{
public:
    static constexpr int kBackgroundColorButton = 5;
    static constexpr int kLargestBlur = 40;

    KLSpotlightPropertiesHandler();
    ~KLSpotlightPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    std::optional<QVariantMap> shadowPropDictionary() const override { return std::nullopt; }
    void selectedColor(const platform::Color &color, int buttonType) override;

    // A new shape is for the next hole: the selected one is let go.
    void changeSpotlightShape(qint64 shape);
    void changeBlurIntensity(float blur);
    void changeBackgroundColorState(bool on);

    KLTypeMatrix *shapeSet() const { return mShapeSet; }
    QSlider *blurSlider() const { return mBlurSlider; }
    QCheckBox *backgroundColorState() const { return mBackgroundColorState; }
    KLCustomColorWellController &colorController() { return mColorController; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;

private:
    // Hands the settings to the active document's veil.
    void updateDocumentVeil(bool blurChanged) const;

    KLCustomColorWellController mColorController;
    QPointer<KLPropertyOutlineView> mOutline;
    KLTypeMatrix *mShapeSet = nullptr;
    QSlider *mBlurSlider = nullptr;
    QCheckBox *mBackgroundColorState = nullptr;
};
