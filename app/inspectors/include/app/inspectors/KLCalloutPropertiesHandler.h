#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"
#include "app/inspectors/KLTextCustomPropertyViewHandler.h"

#include <QPointer>

class KLFillControls;

class KLStrokeControls;
class KLTypeMatrix;

// The callout tools' panel: the callout type (0 to 5 drawn styles; 6 and 7
// the picture callouts, never chosen here), the fill (0 radial and 1 linear
// gradient, 2 solid, 3 solid with gloss, 4 none), the outline stroke, the
// shadow and the text. Its key paths ("mCalloutPropertiesDict.kCalloutKey",
// …) pair with the callouts' calloutType, fillStyle, style, fillColor,
// startColor, endColor, colorStopValue, strokeCheck, strokeWidth,
// strokeColor, strokeStyle, shadowCheck and their text attributes. The
// action ids "2379" and "134" read the variant defaults 0 and 1.
class KLCalloutPropertiesHandler : public KLShadowPropertiesHandler,
                                   public KLCustomColorWellControllerDelegate,
                                   public KLTextCustomPropertyhandlerDelegate
{
public:
    static constexpr qint64 kNoFill = 4;
    // The differing fill styles of a multiple selection; never stored.
    static constexpr qint64 kMixedFillStyle = -1;

    KLCalloutPropertiesHandler();
    ~KLCalloutPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void setShapeType(qint64 type) override;
    void setShadowProperties() override;
    void selectedColor(const platform::Color &color, int buttonType) override;
    void updateTextProperty(const QVariant &value, const QString &key) override { setValue(key, value); }
    QVariant textPropertyForKey(const QString &key) const override { return value(key); }

    // A new type is for the next callout: the selected one is let go.
    void changeCallout(qint64 type);
    void changeCalloutStyle(qint64 fillStyle);
    void changeColorMixtureRatio(double ratio);
    void changeStrokeWidth(qint64 width);
    void changeStrokeStyle(qint64 style);
    // A fill style from a caller; the mixed style is recorded, not stored,
    // and stops the gradient's colours.
    void setFillStyle(qint64 style);

    bool isTextViewShown() const;
    KLPropertyOutlineView *outlineView() const { return mOutline; }
    KLTypeMatrix *calloutSet() const { return mCalloutSet; }
    KLFillControls *fillControls() const { return mFill; }
    KLStrokeControls *strokeControls() const { return mStroke; }
    KLTextCustomPropertyViewHandler &textPropertyHandler() { return mTextPropertyHandelr; }

protected:
    // A panel of its own defaults group, of the class of that name.
    explicit KLCalloutPropertiesHandler(const QString &className);

    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    QStringList variantActionIds() const override;

private:
    void addColorControlsForFillStyle(qint64 style);
    void layoutPropertyView();
    void validateSubControlsForCallout(bool enabled);
    void showTextUI();

    KLCustomColorWellController mColorController;
    KLTextCustomPropertyViewHandler mTextPropertyHandelr;
    QPointer<KLPropertyOutlineView> mOutline;
    QPointer<QWidget> mPropertyView;
    QWidget *mTextView = nullptr;
    KLTypeMatrix *mCalloutSet = nullptr;
    KLFillControls *mFill = nullptr;
    KLStrokeControls *mStroke = nullptr;
    qint64 mCalloutType = 1;
    qint64 mCommonFillStyle = kNoFill;
};
