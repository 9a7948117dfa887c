#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"

#include <QPointer>

class KLStrokeControls;
class KLTypeMatrix;
class QCheckBox;

// The arrow tool's panel: the arrow type (2 straight, 11 and 12 curved, 13
// styled), heads at both ends, the stroke and the shadow. The stroke width
// sits in a container that the styled arrow hides, with the dash style.
// Its key paths ("mArrowPropertiesDict.kArrowKey", …) pair with the arrow
// objects' arrowType, doubleEndArrowCheck, strokeWidth, strokeColor,
// strokeStyle and shadowCheck. The action ids 1008 and 165 read their
// variant defaults (digits 0 and 1).
class KLArrowPropertiesHandler : public KLShadowPropertiesHandler, public KLCustomColorWellControllerDelegate
{
public:
    KLArrowPropertiesHandler();
    ~KLArrowPropertiesHandler() override;

    static constexpr qint64 kStyledArrow = 13;

    QStringList bindableKeyPaths() const override;
    void setShapeType(qint64 type) override;
    void setShadowProperties() override;
    void selectedColor(const platform::Color &color, int buttonType) override;

    // The controls' actions.
    void changeArrowType(qint64 type);
    void changeStrokeWidth(qint64 width);
    void changeStrokeStyle(qint64 style);
    void toggleDoubleEnded(bool on);

    // Whether the stroke container is shown (every type but the styled arrow).
    bool isStrokeContainerShown() const;
    KLPropertyOutlineView *outlineView() const { return mOutline; }
    KLStrokeControls *strokeControls() const { return mStroke; }
    KLTypeMatrix *arrowSet() const { return mArrowSet; }
    QCheckBox *doubleEndedButton() const { return mDoubleEnded; }
    KLCustomColorWellController &colorController() { return mColorController; }

protected:
    // A panel of its own defaults group, of the class of that name.
    explicit KLArrowPropertiesHandler(const QString &className);

    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;
    QStringList variantActionIds() const override;

    // Shows or hides the stroke container, the section's height following.
    void strokePropertiesShouldshown(bool shown);

private:
    KLCustomColorWellController mColorController;
    QPointer<KLPropertyOutlineView> mOutline;
    QPointer<QWidget> mPropertyView;
    QPointer<QWidget> mStrokeContainer;
    KLStrokeControls *mStroke = nullptr;
    KLTypeMatrix *mArrowSet = nullptr;
    QCheckBox *mDoubleEnded = nullptr;
    int mPropertyHeight = 0;
    bool mStrokeShown = true;
};
