#pragma once

#include "app/inspectors/KLAnnotationDurationView.h"
#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLPanelControls.h"

#include <QCheckBox>
#include <QPointer>

// The video palette's one panel of several selected annotations: the image
// editor's common panel without its "Shadow" section, a shadow check box in
// its place, the pictures' opacity while pictures are among the selection,
// and the selection's start and end (every target written, the pickers
// showing the first's), which the palette shows under it. One for the
// video palettes that are open.
class KLVideoCommonPropertiesHandler : public KLCommonPropertiesHandler
{
public:
    KLVideoCommonPropertiesHandler();
    KLAnnotationDurationView &durationView() { return mDurationView; }
    QCheckBox *shadowStateCheckBox() const { return mShadowStateCheckBox; }
    const KLSliderRow &imageOpacity() const { return mImageOpacity; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void arrangeSections(QList<std::shared_ptr<KLPropertyNode>> &sections) const override;

private:
    QWidget *makeImageOpacityRow();
    void showImageOpacity();

    KLAnnotationDurationView mDurationView;
    QPointer<QCheckBox> mShadowStateCheckBox;
    QPointer<QWidget> mImageOpacityRow;
    KLSliderRow mImageOpacity;
};
