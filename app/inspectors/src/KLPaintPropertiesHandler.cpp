/*
 * Handles the paint settings: a tolerance slider, a colour well and a shadow switch. The slider
 * works in whole steps while the property holds a fraction, so changeTolerance receives the
 * divided value and loadToolControls multiplies it back. makeView must run before loadToolControls
 * or enableToolControls, since both use its widgets.
 */
#include "app/inspectors/KLPaintPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLPaintPropertiesHandler, "KLPaintPropertiesHandler");

namespace {

// One step is 0.01, which the two decimals of toleranceText show exactly: step 37 is stored as
// 0.37 and reads "0.37".
constexpr int kToleranceSteps = 100;

QString toleranceText(double tolerance)
{
    return QString::number(tolerance, 'f', 2);
}

} // namespace

KLPaintPropertiesHandler::KLPaintPropertiesHandler()
    : KLToolPanel(QStringLiteral("KLPaintPropertiesHandler"), QStringLiteral("mPaintPropertiesDict"))
{
    pickColorInto(kPaintColorKey, kColorButton);
    observeDocumentSaves();
    setProperties();
}

KLPaintPropertiesHandler::~KLPaintPropertiesHandler() = default;

QStringList KLPaintPropertiesHandler::bindableKeyPaths() const
{
    return KLPropertiesPanel::bindableKeyPaths() + keyPaths({ kPaintToleranceKey });
}

void KLPaintPropertiesHandler::changeTolerance(double tolerance)
{
    setValue(kPaintToleranceKey, float(tolerance));
    // The read-out is created in makeView, so without a view only the property is updated.
    if (hasView())
        mTolerance.readOut->setText(toleranceText(tolerance));
}

void KLPaintPropertiesHandler::toggleShadow(bool on)
{
    setValue(kShadowKey, on);
}

QWidget *KLPaintPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setFixedSize(KLPropertyOutlineView::kWidth, 58);
    mTolerance = KLSliderRow::add(*view, KLInspectorStrings::localized(QStringLiteral("Tolerance")), 64, 70, 30);
    mTolerance.slider->setObjectName(QStringLiteral("tolerance"));
    mTolerance.slider->setRange(0, kToleranceSteps);
    QObject::connect(mTolerance.slider, &QSlider::valueChanged, view,
                     [this](int steps) { changeTolerance(double(steps) / kToleranceSteps); });
    colorPick().makeWell(view, QPoint(190, 6));
    mShadowSwitch = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Shadow")), view);
    mShadowSwitch->setGeometry(16, 32, 120, 22);
    // Unlike toggled, clicked is not emitted by setChecked, so loading the stored state does not
    // write it back.
    QObject::connect(mShadowSwitch, &QCheckBox::clicked, view, [this](bool on) { toggleShadow(on); });
    return makeSectionView(QStringLiteral("PaintProperties"), view, view->height(), outline());
}

void KLPaintPropertiesHandler::loadToolControls()
{
    const double tolerance = KLPropertyValues::number(value(kPaintToleranceKey));
    // Rounding matters because the value is stored as a float: 0.29 comes back slightly smaller,
    // and truncating 28.999999 would put the slider at 28 instead of 29.
    mTolerance.show(qRound(tolerance * kToleranceSteps), toleranceText(tolerance));
    mShadowSwitch->setChecked(KLPropertyValues::boolean(value(kShadowKey)));
}

void KLPaintPropertiesHandler::enableToolControls(bool enabled)
{
    mTolerance.setEnabled(enabled);
    mShadowSwitch->setEnabled(enabled);
}
