#include "app/inspectors/KLPaintPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLPaintPropertiesHandler, "KLPaintPropertiesHandler");

namespace {

constexpr int kToleranceSteps = 100;

} // namespace

KLPaintPropertiesHandler::KLPaintPropertiesHandler()
    : KLPropertiesPanel(QStringLiteral("KLPaintPropertiesHandler"), QStringLiteral("mPaintPropertiesDict")),
      mColorController(this)
{
    observeDocumentSaves();
    setProperties();
}

KLPaintPropertiesHandler::~KLPaintPropertiesHandler() = default;

QStringList KLPaintPropertiesHandler::bindableKeyPaths() const
{
    return KLPropertiesPanel::bindableKeyPaths() + keyPaths({ kPaintToleranceKey });
}

void KLPaintPropertiesHandler::selectedColor(const platform::Color &color, int)
{
    setValue(kPaintColorKey, KLPropertyValues::colourVariant(color));
}

void KLPaintPropertiesHandler::changeTolerance(double tolerance)
{
    setValue(kPaintToleranceKey, float(tolerance));
    if (hasView())
        mToleranceValue->setText(QString::number(tolerance, 'f', 2));
}

void KLPaintPropertiesHandler::toggleShadow(bool on)
{
    setValue(kShadowKey, on);
}

QWidget *KLPaintPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setFixedSize(KLPropertyOutlineView::kWidth, 58);
    auto *label = new QLabel(KLInspectorStrings::localized(QStringLiteral("Tolerance")), view);
    label->setGeometry(16, 6, 64, 20);
    mToleranceSlider = new QSlider(Qt::Horizontal, view);
    mToleranceSlider->setObjectName(QStringLiteral("tolerance"));
    mToleranceSlider->setRange(0, kToleranceSteps);
    mToleranceSlider->setGeometry(80, 6, 70, 20);
    mToleranceValue = new QLabel(view);
    mToleranceValue->setGeometry(154, 6, 30, 20);
    QObject::connect(mToleranceSlider, &QSlider::valueChanged, view,
                     [this](int steps) { changeTolerance(double(steps) / kToleranceSteps); });
    QWidget *well = mColorController.getViewforButtonType(kColorButton);
    well->setParent(view);
    well->move(190, 6);
    mShadowSwitch = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Shadow")), view);
    mShadowSwitch->setGeometry(16, 32, 120, 22);
    QObject::connect(mShadowSwitch, &QCheckBox::clicked, view, [this](bool on) { toggleShadow(on); });
    return makeSectionView(QStringLiteral("PaintProperties"), view, view->height(), mOutline);
}

void KLPaintPropertiesHandler::loadControls()
{
    const double tolerance = KLPropertyValues::number(value(kPaintToleranceKey));
    {
        const QSignalBlocker blocker(mToleranceSlider);
        mToleranceSlider->setValue(qRound(tolerance * kToleranceSteps));
    }
    if (hasView())
        mToleranceValue->setText(QString::number(tolerance, 'f', 2));
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(kPaintColorKey)), kColorButton);
    mShadowSwitch->setChecked(KLPropertyValues::boolean(value(kShadowKey)));
    enableControls(true);
}

void KLPaintPropertiesHandler::enableControls(bool enabled)
{
    mToleranceSlider->setEnabled(enabled);
    mToleranceValue->setEnabled(enabled);
    mShadowSwitch->setEnabled(enabled);
    mColorController.validateColorControls(enabled, kColorButton);
}
