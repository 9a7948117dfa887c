/*
 * Extends the common properties panel with a shadow check box and a picture opacity row, both
 * placed under the base class's view. Edits go out through setShadowState and the dispatcher;
 * loadControls brings the selection's state back in. makeView must run before loadControls or
 * enableControls, because both use the widgets it creates.
 */
#include "app/videopalette/KLVideoCommonPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLCommonStyles.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

KLVideoCommonPropertiesHandler::KLVideoCommonPropertiesHandler()
{
    mDurationView.setEditsAllTargets(true);
}

QWidget *KLVideoCommonPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("KLVideoCommonProperties"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(KLCommonPropertiesHandler::makeView());
    mShadowStateCheckBox = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Shadow CheckBox")));
    mShadowStateCheckBox->setObjectName(QStringLiteral("shadowStateCheckBox"));
    mShadowStateCheckBox->setStyleSheet(QStringLiteral("QCheckBox { color: rgb(220, 220, 220); padding-left: 16px; }"));
    // Listens to clicked, which setChecked does not emit, so only the user's click writes the
    // shadow. Switching tristate off leaves the box with plain on and off from then on.
    QObject::connect(mShadowStateCheckBox, &QCheckBox::clicked, mShadowStateCheckBox, [this](bool on) {
        mShadowStateCheckBox->setTristate(false);
        setShadowState(on);
    });
    layout->addWidget(mShadowStateCheckBox);
    layout->addWidget(makeImageOpacityRow());
    return view;
}

QWidget *KLVideoCommonPropertiesHandler::makeImageOpacityRow()
{
    mImageOpacityRow = new QWidget;
    mImageOpacityRow->setObjectName(QStringLiteral("imageOpacity"));
    mImageOpacityRow->setStyleSheet(QStringLiteral("QLabel { color: rgb(220, 220, 220); }"));
    mImageOpacity = KLSliderRow::add(*mImageOpacityRow, KLInspectorStrings::localized(QStringLiteral("Opacity")), 60, 100, 40);
    mImageOpacity.slider->setRange(0, 100);
    QObject::connect(mImageOpacity.slider, &QSlider::valueChanged, mImageOpacityRow, [this](int percent) {
        // The slider counts whole percents and the dispatcher takes a fraction: 40 becomes 0.4.
        // Dividing by 100.0 keeps the division from being an integer one.
        dispatcher().changeImageOpacity(percent / 100.0);
        mImageOpacity.show(percent, QStringLiteral("%1%").arg(percent));
    });
    mImageOpacityRow->setFixedSize(KLPropertyOutlineView::kWidth, 24);
    return mImageOpacityRow;
}

// The pictures' opacity when they all have the same, "--" otherwise.
void KLVideoCommonPropertiesHandler::showImageOpacity()
{
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> selection = selectionContainer();
    std::optional<int> shared;
    bool mixed = false;
    for (const KLAnnotationObject &object : selection ? selection->selectedAnnotations() : KLAnnotationObjects()) {
        const auto *styles = dynamic_cast<const KLCommonStyles *>(object.get());
        // Objects without common styles or without the opacity tag have no say, so a shape
        // selected beside a picture does not make the value mixed.
        if (!styles || !(object->objectStyleTags() & KLCommonSection::kImageOpacity))
            continue;
        // Values are compared as rounded percents, so 0.499 and 0.501 both count as 50. Rounding
        // also matters for a double such as 0.29, whose product with 100 falls just under 29 and
        // would be cut to 28.
        const int percent = int(std::lround(styles->imageOpacity() * 100));
        // Once set, mixed stays set: 50, 80, 80 is still mixed although the last two agree.
        mixed = mixed || (shared && *shared != percent);
        shared = percent;
    }
    if (shared && !mixed)
        mImageOpacity.show(*shared, QStringLiteral("%1%").arg(*shared));
    else
        mImageOpacity.show(100, QStringLiteral("--"));
}

void KLVideoCommonPropertiesHandler::loadControls()
{
    KLCommonPropertiesHandler::loadControls();
    // Keeps the check box silent until the function returns, so loading a state cannot pass for an
    // edit.
    const QSignalBlocker blocker(mShadowStateCheckBox);
    mShadowStateCheckBox->setChecked(getShadowState());
    mShadowStateCheckBox->setVisible(displayedViewsTags() & KLCommonSection::kShadow);
    mImageOpacityRow->setVisible(displayedViewsTags() & KLCommonSection::kImageOpacity);
    showImageOpacity();
}

void KLVideoCommonPropertiesHandler::enableControls(bool enabled)
{
    KLCommonPropertiesHandler::enableControls(enabled);
    mShadowStateCheckBox->setEnabled(enabled);
    mImageOpacity.setEnabled(enabled);
}

// The shadow is the check box's: its section goes.
void KLVideoCommonPropertiesHandler::arrangeSections(QList<std::shared_ptr<KLPropertyNode>> &sections) const
{
    const QString shadow = KLInspectorStrings::localized(QStringLiteral("Shadow"));
    // Sections are recognised by their localized name, so this works only while the section is
    // named from the same "Shadow" string.
    sections.removeIf([&](const std::shared_ptr<KLPropertyNode> &section) { return section->name == shadow; });
}
