#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertiesPanel.h"

#include <QPointer>

class KLPropertyOutlineView;
class KLTypeMatrix;
class QLabel;
class QSlider;

// The marker tool's panel: the marker kind (0 freehand stroke, 1
// rectangle), the stroke width and the colour, whose alpha is the marker's
// opacity, kept within 0 to kMaximumOpacity. Its key paths
// ("mMarkerPropertiesDict.kShapeTypeKey", …) are the only ones it binds and
// pair with the markers' shapeType, strokeWidth, strokeColor and fillColor.
// It stores its settings also when they are empty.
class KLMarkerPropertiesHandler : public KLPropertiesPanel, public KLCustomColorWellControllerDelegate
{
public:
    static constexpr double kMaximumOpacity = 0.45;
    static constexpr qint64 kRectangleMarker = 1;
    static constexpr int kColorButton = 7;

    KLMarkerPropertiesHandler();
    ~KLMarkerPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    std::optional<QVariantMap> shadowPropDictionary() const override { return std::nullopt; }
    // A new hue keeps the stored opacity; the same hue takes the picked
    // alpha, scaled to the marker's range.
    void selectedColor(const platform::Color &color, int buttonType) override;
    // Stores the colour with its alpha scaled to the marker's range.
    void setStrokeColor(const platform::Color &color);
    // The stored colour's alpha, within 0 to kMaximumOpacity.
    double getCurrentOpacity() const override;
    double getMaximumOpacity() const override { return kMaximumOpacity; }

    // A new kind is for the next marker: the selected one is let go.
    void changeMarkerType(qint64 type);
    void changeStrokeSize(qint64 width);

    bool areWidthControlsShown() const;
    KLTypeMatrix *markerTypesSet() const { return mMarkerTypesSet; }
    QSlider *strokeWidthSlider() const { return mStrokeWidthSlider; }
    QLabel *sizeField() const { return mSizeField; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;
    bool savesEmptyProperties() const override { return true; }

private:
    KLCustomColorWellController mColorController;
    QPointer<KLPropertyOutlineView> mOutline;
    KLTypeMatrix *mMarkerTypesSet = nullptr;
    QSlider *mStrokeWidthSlider = nullptr;
    QLabel *mSizeField = nullptr;
};
