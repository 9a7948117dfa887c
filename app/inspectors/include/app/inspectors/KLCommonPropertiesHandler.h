#pragma once

#include "app/inspectors/KLCommonPropertiesDispatcher.h"
#include "app/inspectors/KLCommonPropertiesVerifier.h"
#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"

#include <QList>
#include <QPointer>

class KLStrokeControls;
class QCheckBox;
class QComboBox;
class QSlider;

// The one panel of a multiple selection. The palette hands it the OR of
// the selected objects' style tags (KLCommonSection bits), their tool ids
// and lock states; it shows a section for each kind of property some
// object carries ("Properties": fill style and colours, stroke; "Arrow";
// "Blur"; "Shadow"), loads the shared values (a mixed property shows no
// value: "--", no pop-up item, a mixed check box) and passes every change to
// the unlocked objects that take it (KLCommonPropertiesDispatcher). It is
// bound to nothing. The program's start-up hands one to all the
// palettes that are open.
class KLCommonPropertiesHandler : public KLShadowPropertiesHandler, public KLCustomColorWellControllerDelegate
{
public:
    KLCommonPropertiesHandler();
    ~KLCommonPropertiesHandler() override;

    void setSelectionSource(const std::weak_ptr<KLAnnotationSelectionContainerInterface> &source);
    // Arranges the sections for the bits and keeps the lock states.
    void commonPropViewTags(qint64 tags, const QStringList &toolIds, const QList<bool> &lockStates);
    // Loads the controls from the selection and shows the mixed states.
    void updateCommonPropertyControls();
    qint64 displayedViewsTags() const { return mViewTags; }
    const KLCommonPropertyValues &commonValues() const { return mCommon; }
    const KLCommonPropertiesDispatcher &dispatcher() const { return mDispatcher; }

    QStringList bindableKeyPaths() const override { return {}; }
    void selectedColor(const platform::Color &color, int buttonType) override;

    // The shadow editor's calls go to the selected objects.
    void setShadowState(bool on) override;
    bool getShadowState() const override;
    void setShadowColor(const std::optional<platform::Color> &color) override;
    void setShadowHorizontalOffset(double offset) override;
    void setShadowVericalOffset(double offset) override;
    void setShadowOpacity(double opacity) override;
    void setShadowBlur(double blur) override;
    void setShadowProperties() override;

    KLPropertyOutlineView *outlineView() const { return mOutline; }
    KLStrokeControls *strokeControls() const { return mStroke; }
    QComboBox *fillStylePopButton() const { return mFillStyle; }
    QCheckBox *arrowDoubleEndedButton() const { return mDoubleEnded; }
    QComboBox *blurStylePopButton() const { return mBlurType; }
    KLCustomColorWellController &colorController() { return mColorController; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;
    // The sections about to be shown, for a panel that shows others; as they are here.
    virtual void arrangeSections(QList<std::shared_ptr<KLPropertyNode>> &) const {}

private:
    void rearrangeSubviews();
    void showCommonValues();
    qint64 selectedFillStyle() const;
    // Changes the shadow dictionary through the dispatcher.
    void changeShadow(const std::function<void(QVariantMap &)> &change);

    KLCustomColorWellController mColorController;
    KLCommonPropertiesDispatcher mDispatcher;
    KLCommonPropertyValues mCommon;
    qint64 mViewTags = 0;
    QList<bool> mLockStates;
    QPointer<KLPropertyOutlineView> mOutline;
    QPointer<QWidget> mPropertyView;
    QPointer<QWidget> mArrowView;
    QPointer<QWidget> mBlurView;
    QComboBox *mFillStyle = nullptr;
    QWidget *mFillColors = nullptr;
    KLStrokeControls *mStroke = nullptr;
    QCheckBox *mDoubleEnded = nullptr;
    QComboBox *mBlurType = nullptr;
    QSlider *mBlurIntensity = nullptr;
};
