#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"

#include <QPointer>

class KLStrokeControls;
class KLTypeMatrix;

// The line tool's panel: the line type (0 straight, 1 and 2 cornered, 3 to
// 5 braced), the thickness, colour and dash style, and the shadow. Its key
// paths ("mLinePropertiesDict.kLineTypeKey", …) pair with the line objects'
// lineType, strokeWidth, strokeColor, strokeStyle and shadowCheck. It
// stores its settings also when they are empty.
class KLLinePropertiesHandler : public KLShadowPropertiesHandler, public KLCustomColorWellControllerDelegate
{
public:
    KLLinePropertiesHandler();
    ~KLLinePropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void setShadowProperties() override;
    void selectedColor(const platform::Color &color, int buttonType) override;

    void changeLineType(qint64 type);
    void changeLineThickness(qint64 width);
    void changeLineStrokeStyle(qint64 style);

    KLPropertyOutlineView *outlineView() const { return mOutline; }
    KLStrokeControls *strokeControls() const { return mStroke; }
    KLTypeMatrix *lineSet() const { return mLineSet; }
    KLCustomColorWellController &colorController() { return mColorController; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    bool savesEmptyProperties() const override { return true; }

private:
    KLCustomColorWellController mColorController;
    QPointer<KLPropertyOutlineView> mOutline;
    QPointer<QWidget> mPropertyView;
    KLStrokeControls *mStroke = nullptr;
    KLTypeMatrix *mLineSet = nullptr;
};
