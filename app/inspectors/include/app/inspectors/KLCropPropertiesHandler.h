#pragma once

#include "app/inspectors/KLPanelColorPick.h"
#include "app/inspectors/KLPropertiesPanel.h"

#include <QPointer>

class KLCropCreator;
class KLPropertyOutlineView;
class KLTypeMatrix;
class QCheckBox;
class QPushButton;

// The crop tool's panel, under its "Properties" header like the other
// tools' panels: the crop shape (0 rectangle, 2 oval, 3 polygon, 5
// freehand), the background colour with its switch ("kShadowKey") and the
// button that applies the crop, enabled while the crop tool holds a crop
// shape. It binds nothing and stores only the shape (with the
// defaults' version); the rest is written fresh.
class KLCropPropertiesHandler : public KLPropertiesPanel
{
public:
    static constexpr int kBackgroundColorButton = 5;

    KLCropPropertiesHandler();
    ~KLCropPropertiesHandler() override;

    void saveProperties() override;
    bool isCropApplied() const override;

    void changeCropShape(qint64 shape);
    void toggleBackgroundColor(bool on);
    // Applies the crop through the crop tool; the button is disabled.
    void flattenTheImage();

    KLTypeMatrix *cropShapeSet() const { return mCropShapeSet; }
    QPushButton *flattenDoneButton() const { return mFlattenDoneButton; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;

private:
    std::shared_ptr<KLCropCreator> cropCreator() const;

    KLPanelColorPick mColorPick;
    QPointer<KLPropertyOutlineView> mOutline;
    KLTypeMatrix *mCropShapeSet = nullptr;
    QCheckBox *mBackGroundColorToggleButton = nullptr;
    QPushButton *mFlattenDoneButton = nullptr;
};
