#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"

#include <QPointer>

class KLFillControls;
class KLStrokeControls;
class KLTypeMatrix;
class QComboBox;
class QSlider;
class QSpinBox;

// The shape tool's panel: the shape (1 rounded rectangle, 2 oval, 3 clicked
// polygon, 4 diamond, 5 freehand, 6 capsule, 8 regular polygon, 9 star),
// the fill (0 radial and 1 linear gradient with two colours and a mix
// ratio, 2 a solid colour, 4 none; 3 stands for the differing styles of a
// multiple selection and is never stored), the stroke, the shadow and, for
// the regular polygon in tool mode, its number of sides (3 to 10, posted as
// KLPolygonSideDidUpdateNotification). Its twelve key paths
// ("mShapePropertiesDict.kShapeTypeKey", …) pair with the shape objects'
// shapeType, style, fillStyle, fillColor, startColor, endColor,
// colorStopValue, strokeCheck, strokeWidth, strokeColor, strokeStyle and
// shadowCheck. The action ids 1001 and 820 read their variant defaults.
class KLShapePropertiesHandler : public KLShadowPropertiesHandler, public KLCustomColorWellControllerDelegate
{
public:
    KLShapePropertiesHandler();
    ~KLShapePropertiesHandler() override;

    static constexpr qint64 kMixedFillStyle = 3;
    static constexpr qint64 kNoFill = 4;
    static constexpr qint64 kRegularPolygon = 8;

    QStringList bindableKeyPaths() const override;
    void setShapeType(qint64 type) override;
    void setShadowProperties() override;
    void updateViewWithSelectionTool() override;
    void selectedColor(const platform::Color &color, int buttonType) override;

    void changeShape(qint64 type);
    void changeFillStyle(qint64 style);
    void changeColorMixtureRatio(double ratio);
    void changeStrokeWidth(qint64 width);
    void changeStrokeStyle(qint64 style);
    void changeNumberOfSides(int sides);
    // A fill style from a caller; the mixed style changes nothing but makes
    // setSolidFillColor() ignore colours.
    void setFillStyle(qint64 style);
    void setSolidFillColor(const std::optional<platform::Color> &color);

    qint64 shownFillStyle() const { return mShownFillStyle; }
    bool isSidesViewShown() const;
    KLPropertyOutlineView *outlineView() const { return mOutline; }
    KLStrokeControls *strokeControls() const { return mStroke; }
    QComboBox *fillStylePopUp() const;
    KLCustomColorWellController &colorController() { return mColorController; }

protected:
    // A panel of its own defaults group, of the class of that name.
    explicit KLShapePropertiesHandler(const QString &className);

    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    QStringList variantActionIds() const override;

private:
    void addColorControlsForFillStyle(qint64 style);
    void showSidesView(bool shown);
    void layoutPropertyView();
    void postSides(int sides);

    KLCustomColorWellController mColorController;
    QPointer<KLPropertyOutlineView> mOutline;
    QPointer<QWidget> mPropertyView;
    KLTypeMatrix *mShapeSet = nullptr;
    KLFillControls *mFill = nullptr;
    KLStrokeControls *mStroke = nullptr;
    QWidget *mSidesView = nullptr;
    QSpinBox *mSides = nullptr;
    qint64 mShownFillStyle = 2;
    qint64 mCommonFillStyle = kNoFill;
};
