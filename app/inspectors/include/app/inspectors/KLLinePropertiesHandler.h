#pragma once

#include "app/inspectors/KLToolPanel.h"

class KLStrokeControls;
class KLTypeMatrix;

// The line tool's panel: the line type (0 straight, 1 and 2 cornered, 3 to
// 5 braced), the thickness, colour and dash style, and the shadow. Its key
// paths ("mLinePropertiesDict.kLineTypeKey", …) pair with the line objects'
// lineType, strokeWidth, strokeColor, strokeStyle and shadowCheck. It
// stores its settings also when they are empty.
class KLLinePropertiesHandler : public KLToolPanel<KLShadowPropertiesHandler>
{
public:
    KLLinePropertiesHandler();
    ~KLLinePropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void setShadowProperties() override;

    void changeLineType(qint64 type);
    void changeLineThickness(qint64 width);
    void changeLineStrokeStyle(qint64 style);

    KLStrokeControls *strokeControls() const { return mStroke; }
    KLTypeMatrix *lineSet() const { return mLineSet; }
    KLCustomColorWellController &colorController() { return colorPick().controller(); }

protected:
    QWidget *makeView() override;
    void loadToolControls() override;
    void enableToolControls(bool enabled) override;

private:
    KLStrokeControls *mStroke = nullptr;
    KLTypeMatrix *mLineSet = nullptr;
};
